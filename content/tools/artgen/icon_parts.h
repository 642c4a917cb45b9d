#pragma once
// Shared materials and small drawings (swords, gems, clouds, pixels) the
// icons are composed of.

#include "canvas.h"

namespace artgen::icon {

enum Mat {
    kGold = 1,
    kSilver,
    kRed,
    kBlue,
    kGreen,
    kPurple,
    kPale,
    kDark,
    kShine,
    kCyan,
    kWood,
    kOrange,
    kPink,
    kSteel,
    kGlow
};

MaterialTable IconMaterials();
// Colours a finished icon canvas with the icon materials and the ink outline.
Image RenderIcon(const Canvas& c);
void Sword(Canvas& c, float x, float y, float s, bool flip);
void Magnet(Canvas& c, float cx, float cy, float r);
void Cloud(Canvas& c, float cx, float cy, int material);
void Gem(Canvas& c, float cx, float cy, float r, int material);
void PixelBlock(Canvas& c, float x, float y, float s, int material);
void Arrow(Canvas& c, float cx, float top, float len, int material);
void Tag(Canvas& c, int material);
void Burst(Canvas& c, float cx, float cy, float r, int material);

}  // namespace artgen::icon
