/*
 * Holds the palette and the reusable shapes that the icon pictures are built from. The shapes only
 * mark canvas areas with material numbers; colour comes in at the end, when RenderIcon pairs the
 * canvas with the table from IconMaterials. Later shapes cover earlier ones, and material 0 is
 * painted to cut holes, so the order of calls is part of each drawing.
 */
#include <cmath>

#include "icon_parts.h"

namespace artgen::icon {

MaterialTable IconMaterials() {
    MaterialTable m{};
    m[kGold] = {MakeRamp(Hex(0xffc53a))};
    m[kSilver] = {MakeRamp(Hex(0xc8d2e0))};
    m[kRed] = {MakeRamp(Hex(0xec4a5c))};
    m[kBlue] = {MakeRamp(Hex(0x4a8cf0))};
    m[kGreen] = {MakeRamp(Hex(0x5fcf5f))};
    m[kPurple] = {MakeRamp(Hex(0x9a62e8))};
    m[kPale] = {MakeRamp(Hex(0xf4f4f8))};
    m[kDark] = {MakeRamp(Hex(0x3a3050)), false};
    m[kShine] = {MakeRamp(kWhite), false};
    m[kCyan] = {MakeRamp(Hex(0x5ee0ff))};
    m[kWood] = {MakeRamp(Hex(0xb9773f))};
    m[kOrange] = {MakeRamp(Hex(0xff8a3a))};
    m[kPink] = {MakeRamp(Hex(0xff8fc8))};
    m[kSteel] = {MakeRamp(Hex(0x7a88a0))};
    m[kGlow] = {MakeRamp(Hex(0xfff27a)), false, false};
    return m;
}

Image RenderIcon(const Canvas& c) {
    return c.Render(IconMaterials(), kInk);
}

void Sword(Canvas& c, float x, float y, float s, bool flip) {
    float d = flip ? -1.0f : 1.0f;
    // Maps design coordinates around (x, y) to the canvas, with flip mirroring across x. At scale
    // 0.85 the tip (6, -6) lands 5.1 right of x, or 5.1 left when flipped.
    auto P = [&](float px, float py) { return Vec{x + d * px * s, y + py * s}; };
    c.Line(P(-7, 7), P(6, -6), 3.0f * s, kSilver);
    c.Line(P(-3, 7), P(-8, 2), 2.0f * s, kGold);
    c.Line(P(-7, 7), P(-10, 10), 2.0f * s, kWood);
    c.Ellipse(P(-10.5f, 10.5f).x, P(-10.5f, 10.5f).y, 1.5f * s, 1.5f * s, kGold);
}

void Magnet(Canvas& c, float cx, float cy, float r) {
    c.Ellipse(cx, cy, r, r, kRed);
    // Hollowing the disc and clearing its lower half leaves an arch four wide. The legs must
    // follow the clearing, which also wipes anything drawn there before.
    c.Ellipse(cx, cy, r - 4.0f, r - 4.0f, 0);
    c.Rect(cx - r, cy, cx + r, cy + r + 1.0f, 0);
    c.Rect(cx - r, cy, cx - r + 4.0f, cy + r * 0.7f, kRed);
    c.Rect(cx + r - 4.0f, cy, cx + r, cy + r * 0.7f, kRed);
    c.Rect(cx - r, cy + r * 0.7f, cx - r + 4.0f, cy + r * 0.7f + 3.0f, kSilver);
    c.Rect(cx + r - 4.0f, cy + r * 0.7f, cx + r, cy + r * 0.7f + 3.0f, kSilver);
}

void Cloud(Canvas& c, float cx, float cy, int material) {
    c.Ellipse(cx - 5.0f, cy + 1.0f, 5.0f, 4.0f, material);
    c.Ellipse(cx + 5.0f, cy + 1.0f, 5.0f, 4.0f, material);
    c.Ellipse(cx, cy - 2.0f, 6.0f, 5.0f, material);
    c.Rect(cx - 9.0f, cy + 1.0f, cx + 9.0f, cy + 5.0f, material);
}

void Gem(Canvas& c, float cx, float cy, float r, int material) {
    // The widest line lies 0.2 r above the centre: with cy 8 and r 5 the gem runs from 3 to 13 and
    // is widest at 7.
    c.Triangle({cx, cy - r}, {cx - r, cy - r * 0.2f}, {cx + r, cy - r * 0.2f}, material);
    c.Triangle({cx - r, cy - r * 0.2f}, {cx + r, cy - r * 0.2f}, {cx, cy + r}, material);
    // The clip keeps the highlight on the gem's material; it is reset afterwards so that later
    // shapes are not limited by it.
    c.ClipTo(material);
    c.Line({cx - r * 0.4f, cy - r * 0.5f}, {cx - r * 0.55f, cy - r * 0.1f}, 1.0f, kShine);
    c.ClipTo(-1);
}

void PixelBlock(Canvas& c, float x, float y, float s, int material) {
    c.Rect(x, y, x + s, y + s, material);
    c.Pixel(int(x), int(y), kShine);
}

// len includes the head, which takes the first 5, so a shaft needs len above 5.
void Arrow(Canvas& c, float cx, float top, float len, int material) {
    c.Triangle({cx, top}, {cx - 5.0f, top + 5.0f}, {cx + 5.0f, top + 5.0f}, material);
    c.Rect(cx - 2.0f, top + 5.0f, cx + 2.0f, top + len, material);
}

void Tag(Canvas& c, int material) {
    c.Triangle({4.0f, 16.0f}, {11.0f, 8.0f}, {11.0f, 24.0f}, material);
    c.Rect(11.0f, 8.0f, 28.0f, 24.0f, material);
    c.Ellipse(9.0f, 16.0f, 1.5f, 1.5f, 0);
}

void Burst(Canvas& c, float cx, float cy, float r, int material) {
    for (int i = 0; i < 8; ++i) {
        // Eight points stand 45 degrees (0.7854 radians) apart. Each has its base corners at 0.45
        // r, inside the final disc of 0.5 r, which closes the middle.
        float a = float(i) * 0.7854f;
        float b = a + 0.3927f;
        c.Triangle({cx + std::cos(a) * r, cy + std::sin(a) * r},
                   {cx + std::cos(b + 0.4f) * r * 0.45f, cy + std::sin(b + 0.4f) * r * 0.45f},
                   {cx + std::cos(a - 0.8f) * r * 0.45f, cy + std::sin(a - 0.8f) * r * 0.45f},
                   material);
    }
    c.Ellipse(cx, cy, r * 0.5f, r * 0.5f, material);
}

}  // namespace artgen::icon
