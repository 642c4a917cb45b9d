/*
 * Draws the currency, mystery box and battle icons from simple shapes on small canvases and hands
 * them to Assets as named pictures. Shapes are laid down from back to front, so a later one covers
 * an earlier one, and highlights come near the end. Most icons use the shared icon materials
 * through RenderIcon(), while PixelIcon() brings its own table of greys and its own outline
 * colour. The stage, 0 to 3, picks the shape or adds to it.
 */
#include "icons.h"

#include <cmath>
#include <string>

#include "glyphs.h"
#include "icon_parts.h"

namespace artgen {

using namespace icon;

namespace {

// ---- currencies --------------------------------------------------------------------

// Pixels are drawn in white and greys: the game tints them with the theme colour.
Image PixelIcon(int stage) {
    // Material numbers index this table, so the 1 and 2 passed to the shapes below mean the
    // entries set here and not the shared icon materials.
    MaterialTable m{};
    m[1] = {Ramp{Hex(0xa8a8b4), Hex(0xe6e6ee), Hex(0xffffff), Hex(0xffffff)}};
    m[2] = {MakeRamp(kWhite), false};
    Canvas c(16, 16);
    switch (stage) {
        case 0:
            c.Rect(4, 4, 12, 12, 1);
            break;
        case 1:
            // Two crossed rectangles, 10 by 8 and 8 by 10, leave a square with one pixel missing
            // at each corner.
            c.Rect(3, 4, 13, 12, 1);
            c.Rect(4, 3, 12, 13, 1);
            c.Pixel(5, 5, 2);
            break;
        case 2:
            c.Triangle({8, 1}, {1, 8}, {15, 8}, 1);
            c.Triangle({1, 8}, {15, 8}, {8, 15}, 1);
            c.Pixel(6, 5, 2);
            break;
        default:
            for (int i = 0; i < 5; ++i) {
                // Five points 72 degrees (1.2566) apart, starting at -90 degrees, which is
                // straight up because y grows downwards. Each triangle has its tip at radius 7.5
                // and its base corners at radius 3 on the two neighbouring directions.
                float a = -1.5708f + float(i) * 1.2566f;
                c.Triangle({8 + std::cos(a) * 7.5f, 8.5f + std::sin(a) * 7.5f},
                           {8 + std::cos(a + 1.2566f) * 3, 8.5f + std::sin(a + 1.2566f) * 3},
                           {8 + std::cos(a - 1.2566f) * 3, 8.5f + std::sin(a - 1.2566f) * 3}, 1);
            }
            // Fills the middle: the base of each triangle passes about 0.9 pixels from the centre,
            // so the five leave a small hole there.
            c.Ellipse(8, 8.5f, 3.2f, 3.2f, 1);
            c.Pixel(7, 6, 2);
            break;
    }
    return c.Render(m, Hex(0x55556a));
}

Image CoinIcon(int stage) {
    Canvas c(16, 16);
    switch (stage) {
        case 0:
            c.Rect(3, 3, 13, 13, kPale);
            c.Rect(5, 5, 11, 11, kSilver);
            break;
        case 1:
            c.Ellipse(8, 8, 6.5f, 6.5f, kPale);
            c.Ellipse(8, 8, 4, 4, kSilver);
            break;
        case 2:
            c.Ellipse(8, 8, 6.5f, 6.5f, kGold);
            c.Ellipse(8, 8, 4.5f, 4.5f, kPale);
            break;
        default:
            // Stage 3, and any other value, gets the richest coin. The discs shrink from one call
            // to the next, so each leaves a rim of the one below.
            c.Ellipse(8, 8, 7, 7, kGold);
            c.Ellipse(8, 8, 5, 5, kPale);
            Gem(c, 8, 8, 3, kCyan);
            break;
    }
    c.Pixel(5, 4, kShine);
    return RenderIcon(c);
}

Image Diamond() {
    Canvas c(16, 16);
    c.Triangle({4, 2}, {12, 2}, {15, 6}, kCyan);
    // Together with the triangle above this fills the flat-topped upper part from y = 2 to y = 6;
    // the next triangle narrows it to the point at y = 15.
    c.Triangle({4, 2}, {1, 6}, {15, 6}, kCyan);
    c.Triangle({1, 6}, {15, 6}, {8, 15}, kCyan);
    // Keeps the facet lines on the stone. The clip must be off again before the highlights, as it
    // would reject pixels the blue lines have taken.
    c.ClipTo(kCyan);
    c.Line({4, 4}, {7, 13}, 1.0f, kBlue);
    c.Line({12, 4}, {9, 13}, 1.0f, kBlue);
    c.ClipTo(-1);
    c.Pixel(5, 3, kShine);
    c.Pixel(3, 6, kShine);
    return RenderIcon(c);
}

Image Qmark() {
    Canvas c(32, 32);
    c.Rect(5, 10, 27, 28, kPurple);
    c.Ellipse(16, 10, 11, 6, kPurple);
    // The gold bands go over the finished box and lid, and the question mark over the bands, so
    // this order decides what stays readable.
    c.Rect(5, 14, 27, 16, kGold);
    c.Rect(14, 13, 18, 19, kGold);
    DrawGlyphs(c, "?", 13, 17, kPale, 2);
    c.Pixel(28, 4, kGlow);
    c.Pixel(3, 7, kGlow);
    return RenderIcon(c);
}

Image Battle(int stage) {
    Canvas c(32, 32);
    Sword(c, 17, 15, 0.85f, false);
    Sword(c, 15, 15, 0.85f, true);
    if (stage >= 1) c.Ellipse(16, 26, 4, 3, kRed);
    if (stage >= 2) {
        // From stage 2 the blue ellipse fully covers the red one drawn for stage 1, and a smaller
        // red one goes on top.
        c.Ellipse(16, 26, 6, 4, kBlue);
        c.Ellipse(16, 26, 3, 2, kRed);
    }
    if (stage == 3) Gem(c, 16, 4, 3.5f, kGold);
    return RenderIcon(c);
}

}  // namespace

void WriteCurrencyIcons(Assets& assets) {
    // The names without a number carry the same drawing as stage 0.
    assets.Picture("Icon/pixel", PixelIcon(0));
    assets.Picture("Icon/coin", CoinIcon(0));
    for (int s = 0; s < 4; ++s) {
        assets.Picture("Icon/pixel" + std::to_string(s), PixelIcon(s));
        assets.Picture("Icon/coin" + std::to_string(s), CoinIcon(s));
        assets.Picture("Icon/battle" + std::to_string(s), Battle(s));
    }
    assets.Picture("Icon/diamond", Diamond());
    assets.Picture("Icon/Qmark", Qmark());
}

}  // namespace artgen
