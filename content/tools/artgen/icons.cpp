#include "icons.h"

#include <cmath>
#include <string>

#include "canvas.h"
#include "glyphs.h"

namespace artgen {

namespace {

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

Image Done(const Canvas& c) {
    return c.Render(IconMaterials(), kInk);
}

// ---- building blocks ---------------------------------------------------------

void Sword(Canvas& c, float x, float y, float s, bool flip) {
    float d = flip ? -1.0f : 1.0f;
    auto P = [&](float px, float py) { return Vec{x + d * px * s, y + py * s}; };
    c.Line(P(-7, 7), P(6, -6), 3.0f * s, kSilver);
    c.Line(P(-3, 7), P(-8, 2), 2.0f * s, kGold);
    c.Line(P(-7, 7), P(-10, 10), 2.0f * s, kWood);
    c.Ellipse(P(-10.5f, 10.5f).x, P(-10.5f, 10.5f).y, 1.5f * s, 1.5f * s, kGold);
}

void Magnet(Canvas& c, float cx, float cy, float r) {
    c.Ellipse(cx, cy, r, r, kRed);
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
    c.Triangle({cx, cy - r}, {cx - r, cy - r * 0.2f}, {cx + r, cy - r * 0.2f}, material);
    c.Triangle({cx - r, cy - r * 0.2f}, {cx + r, cy - r * 0.2f}, {cx, cy + r}, material);
    c.ClipTo(material);
    c.Line({cx - r * 0.4f, cy - r * 0.5f}, {cx - r * 0.55f, cy - r * 0.1f}, 1.0f, kShine);
    c.ClipTo(-1);
}

void PixelBlock(Canvas& c, float x, float y, float s, int material) {
    c.Rect(x, y, x + s, y + s, material);
    c.Pixel(int(x), int(y), kShine);
}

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
        float a = float(i) * 0.7854f;
        float b = a + 0.3927f;
        c.Triangle({cx + std::cos(a) * r, cy + std::sin(a) * r},
                   {cx + std::cos(b + 0.4f) * r * 0.45f, cy + std::sin(b + 0.4f) * r * 0.45f},
                   {cx + std::cos(a - 0.8f) * r * 0.45f, cy + std::sin(a - 0.8f) * r * 0.45f},
                   material);
    }
    c.Ellipse(cx, cy, r * 0.5f, r * 0.5f, material);
}

// ---- abilities -------------------------------------------------------------------

Image Ability(int type) {
    Canvas c(32, 32);
    switch (type) {
        case 0:
            Sword(c, 16, 15, 1.0f, false);
            break;  // attack
        case 1:     // attack bonus: crossed swords
            Sword(c, 17, 15, 0.85f, false);
            Sword(c, 15, 15, 0.85f, true);
            break;
        case 2:  // critical rate: a target
            c.Ellipse(16, 16, 12, 12, kRed);
            c.Ellipse(16, 16, 9, 9, kPale);
            c.Ellipse(16, 16, 6, 6, kRed);
            c.Ellipse(16, 16, 3, 3, kPale);
            c.Line({16, 16}, {27, 5}, 2.0f, kWood);
            c.Triangle({26, 2}, {30, 6}, {25, 7}, kSilver);
            break;
        case 3:
            Burst(c, 16, 16, 14, kOrange);
            Burst(c, 16, 16, 8, kGold);
            break;  // critical damage
        case 4:
            Magnet(c, 16, 14, 12);
            break;  // magnet power
        case 5:     // shooting speed: a slingshot
            c.Line({16, 29}, {16, 17}, 3.0f, kWood);
            c.Line({16, 18}, {8, 7}, 3.0f, kWood);
            c.Line({16, 18}, {24, 7}, 3.0f, kWood);
            c.Line({8, 7}, {16, 13}, 1.0f, kRed);
            c.Line({24, 7}, {16, 13}, 1.0f, kRed);
            c.Ellipse(16, 13, 2.5f, 2.5f, kSilver);
            break;
        case 6:  // value per pixel: a big pixel and a plus
            PixelBlock(c, 5, 9, 14, kCyan);
            DrawGlyphs(c, "+", 19, 4, kGold, 2);
            break;
        case 7:  // rain frequency: a cloud with pixel rain
            Cloud(c, 16, 10, kPale);
            for (int i = 0; i < 4; ++i)
                PixelBlock(c, 6.0f + float(i) * 6.0f, 19.0f + float(i % 2) * 5.0f, 3, kCyan);
            break;
        case 8:  // fair deal: a price tag
            Tag(c, kGold);
            c.Rect(14, 13, 25, 15, kDark);
            c.Rect(14, 17, 22, 19, kDark);
            break;
        case 9:  // magnet range: a magnet and its field
            Magnet(c, 16, 18, 8);
            c.Ellipse(16, 17, 14, 14, kCyan);
            c.Ellipse(16, 17, 12.5f, 12.5f, 0);
            Magnet(c, 16, 18, 8);
            c.Rect(0, 20, 32, 32, 0);
            Magnet(c, 16, 18, 8);
            break;
        case 10:  // least speed: a gauge
            c.Ellipse(16, 18, 13, 13, kSilver);
            c.Ellipse(16, 18, 10, 10, kPale);
            c.Rect(0, 24, 32, 32, 0);
            c.Line({16, 19}, {23, 11}, 2.0f, kRed);
            c.Ellipse(16, 19, 2.0f, 2.0f, kSteel);
            break;
        case 11:  // pixel bonus: pixels and a percent
            PixelBlock(c, 3, 17, 7, kCyan);
            PixelBlock(c, 11, 20, 7, kCyan);
            PixelBlock(c, 7, 10, 7, kCyan);
            DrawGlyphs(c, "%", 19, 4, kGold, 2);
            break;
        case 12:  // drop bonus: a cloud with an arrow
            Cloud(c, 14, 18, kPale);
            Arrow(c, 24, 3, 13, kGreen);
            break;
        default:  // discount: a tag with a percent
            Tag(c, kRed);
            DrawGlyphs(c, "%", 14, 11, kPale, 2);
            break;
    }
    return Done(c);
}

// ---- skills -------------------------------------------------------------------

Image Skill(int row) {
    Canvas c(32, 32);
    switch (row) {
        case 0:  // black hole
            c.Ellipse(16, 16, 13, 13, kPurple);
            for (int i = 0; i < 3; ++i) {
                float a = float(i) * 2.094f;
                c.Line({16 + std::cos(a) * 11, 16 + std::sin(a) * 11},
                       {16 + std::cos(a + 1.6f) * 6, 16 + std::sin(a + 1.6f) * 6}, 2.0f, kPink);
            }
            c.Ellipse(16, 16, 5, 5, kDark);
            break;
        case 1:  // double value
            PixelBlock(c, 3, 6, 12, kCyan);
            DrawGlyphs(c, "x2", 13, 16, kGold, 2);
            break;
        case 2:  // pixel fall
            Cloud(c, 16, 9, kBlue);
            for (int i = 0; i < 5; ++i)
                PixelBlock(c, 4.0f + float(i) * 5.0f, 17.0f + float((i * 7) % 3) * 4.0f, 3, kGold);
            break;
        case 3:  // full power: a flaming fist of energy
            Burst(c, 16, 16, 14, kRed);
            c.Triangle({18, 3}, {9, 18}, {16, 17}, kGold);
            c.Triangle({16, 15}, {23, 14}, {13, 29}, kGold);
            break;
        default:  // skill reset: a clock with a turning arrow
            c.Ellipse(16, 16, 13, 13, kGreen);
            c.Ellipse(16, 16, 10, 10, kPale);
            c.Line({16, 16}, {16, 9}, 2.0f, kDark);
            c.Line({16, 16}, {21, 16}, 2.0f, kDark);
            c.Triangle({24, 1}, {31, 8}, {22, 9}, kGreen);
            break;
    }
    return Done(c);
}

// ---- relic families ------------------------------------------------------------

Image Relic(int family) {
    Canvas c(32, 32);
    // Eight shapes in three finishes: gold with rubies, silver with
    // sapphires, bronze with emeralds.
    const int metals[3] = {kGold, kSilver, kOrange};
    const int stones[3] = {kRed, kCyan, kGreen};
    int metal = metals[family / 8 % 3];
    int stone = stones[family / 8 % 3];
    switch (family % 8) {
        case 0:  // ring
            c.Ellipse(16, 19, 10, 9, metal);
            c.Ellipse(16, 19, 7, 6, 0);
            Gem(c, 16, 8, 5, stone);
            break;
        case 1:  // amulet
            c.Ellipse(16, 10, 9, 8, metal);
            c.Ellipse(16, 10, 7.5f, 6.5f, 0);
            c.Rect(0, 12, 32, 32, 0);
            c.Ellipse(16, 21, 7, 8, metal);
            Gem(c, 16, 21, 4.5f, stone);
            break;
        case 2:  // crown
            c.Rect(5, 16, 27, 26, metal);
            c.Triangle({5, 17}, {5, 5}, {12, 17}, metal);
            c.Triangle({11, 17}, {16, 3}, {21, 17}, metal);
            c.Triangle({20, 17}, {27, 5}, {27, 17}, metal);
            c.Ellipse(16, 21, 2.5f, 2.5f, stone);
            c.Ellipse(9, 21, 1.5f, 1.5f, stone);
            c.Ellipse(23, 21, 1.5f, 1.5f, stone);
            break;
        case 3:  // orb on a stand
            c.Rect(9, 24, 23, 29, metal);
            c.Ellipse(16, 14, 10, 10, stone);
            c.Ellipse(12, 10, 2.5f, 2.0f, kShine);
            break;
        case 4:  // chalice
            c.Ellipse(16, 8, 10, 6, metal);
            c.Rect(6, 3, 26, 8, 0);
            c.Ellipse(16, 6, 9, 3, stone);
            c.Rect(14, 13, 18, 24, metal);
            c.Rect(9, 24, 23, 28, metal);
            break;
        case 5:  // key
            c.Ellipse(10, 10, 7, 7, metal);
            c.Ellipse(10, 10, 3, 3, 0);
            c.Line({14, 14}, {26, 26}, 3.0f, metal);
            c.Line({22, 22}, {19, 25}, 2.0f, metal);
            c.Line({25, 25}, {22, 28}, 2.0f, metal);
            Gem(c, 10, 10, 2.5f, stone);
            break;
        case 6:  // shield
            c.Rect(6, 4, 26, 16, metal);
            c.Triangle({6, 16}, {26, 16}, {16, 29}, metal);
            c.Rect(9, 7, 23, 16, stone);
            c.Triangle({9, 16}, {23, 16}, {16, 25}, stone);
            c.Rect(15, 7, 17, 24, metal);
            break;
        default:  // tome
            c.Rect(6, 5, 26, 27, stone);
            c.Rect(8, 25, 26, 28, kPale);
            c.Rect(6, 5, 9, 27, metal);
            Gem(c, 17, 15, 4, metal);
            break;
    }
    return Done(c);
}

// ---- achievements: medals with an emblem -------------------------------------------

Image Achievement(int row) {
    Canvas c(32, 32);
    const int ribbon[kAchievementIcons] = {kRed,    kBlue, kGreen, kPurple,
                                           kOrange, kCyan, kPink,  kRed};
    c.Triangle({8, 1}, {14, 1}, {16, 14}, ribbon[row]);
    c.Triangle({24, 1}, {18, 1}, {16, 14}, ribbon[row]);
    c.Ellipse(16, 20, 10, 10, kGold);
    c.Ellipse(16, 20, 7.5f, 7.5f, kPale);
    switch (row) {
        case 0:
            c.Rect(12, 16, 20, 24, kWood);
            c.Line({12, 16}, {20, 24}, 1.0f, kDark);
            break;  // kills
        case 1:
            Burst(c, 16, 20, 6, kOrange);
            break;  // hits
        case 2:
            Arrow(c, 16, 13, 12, kGreen);
            break;  // grade ups
        case 3:
            c.Ellipse(15, 19, 4, 4, kBlue);
            c.Line({18, 22}, {21, 25}, 2.0f, kDark);
            break;  // decipher
        case 4:
            c.Triangle({17, 13}, {12, 21}, {16, 21}, kGold);
            c.Triangle({15, 19}, {20, 19}, {15, 27}, kGold);
            break;
        case 5:
            c.Triangle({11, 14}, {22, 20}, {11, 26}, kCyan);
            break;  // speed
        case 6:     // saving: a stack of coins
            for (int i = 0; i < 3; ++i)
                c.Ellipse(16, 24.0f - float(i) * 3.0f, 5, 2, i == 2 ? kSilver : kGold);
            break;
        default:
            c.Triangle({16, 13}, {10, 19}, {22, 19}, kRed);
            c.Rect(11, 19, 21, 26, kRed);
            break;  // objects
    }
    return Done(c);
}

// ---- exchange: piles of pixels (0..2) and of coins (3..5) -------------------------

Image Exchange(int row) {
    Canvas c(32, 32);
    int count = row % 3 + 1;
    const int pixels[3] = {kCyan, kPink, kGold};
    for (int i = 0; i < count * 3; ++i) {
        int layer = i / 3, slot = i % 3;
        float x = 5.0f + float(slot) * 8.0f + float(layer % 2) * 4.0f;
        float y = 22.0f - float(layer) * 7.0f;
        if (row < 3) {
            PixelBlock(c, x, y, 7, pixels[(i + layer) % 3]);
        } else {
            c.Ellipse(x + 3.5f, y + 4.0f, 4.0f, 4.0f, kPale);
            c.Ellipse(x + 3.5f, y + 4.0f, 2.0f, 2.0f, kSilver);
        }
    }
    return Done(c);
}

// ---- currencies --------------------------------------------------------------------

// Pixels are drawn in white and greys: the game tints them with the theme colour.
Image PixelIcon(int stage) {
    MaterialTable m{};
    m[1] = {Ramp{Hex(0xa8a8b4), Hex(0xe6e6ee), Hex(0xffffff), Hex(0xffffff)}};
    m[2] = {MakeRamp(kWhite), false};
    Canvas c(16, 16);
    switch (stage) {
        case 0:
            c.Rect(4, 4, 12, 12, 1);
            break;
        case 1:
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
                float a = -1.5708f + float(i) * 1.2566f;
                c.Triangle({8 + std::cos(a) * 7.5f, 8.5f + std::sin(a) * 7.5f},
                           {8 + std::cos(a + 1.2566f) * 3, 8.5f + std::sin(a + 1.2566f) * 3},
                           {8 + std::cos(a - 1.2566f) * 3, 8.5f + std::sin(a - 1.2566f) * 3}, 1);
            }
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
            c.Ellipse(8, 8, 7, 7, kGold);
            c.Ellipse(8, 8, 5, 5, kPale);
            Gem(c, 8, 8, 3, kCyan);
            break;
    }
    c.Pixel(5, 4, kShine);
    return Done(c);
}

Image Diamond() {
    Canvas c(16, 16);
    c.Triangle({4, 2}, {12, 2}, {15, 6}, kCyan);
    c.Triangle({4, 2}, {1, 6}, {15, 6}, kCyan);
    c.Triangle({1, 6}, {15, 6}, {8, 15}, kCyan);
    c.ClipTo(kCyan);
    c.Line({4, 4}, {7, 13}, 1.0f, kBlue);
    c.Line({12, 4}, {9, 13}, 1.0f, kBlue);
    c.ClipTo(-1);
    c.Pixel(5, 3, kShine);
    c.Pixel(3, 6, kShine);
    return Done(c);
}

Image Qmark() {
    Canvas c(32, 32);
    c.Rect(5, 10, 27, 28, kPurple);
    c.Ellipse(16, 10, 11, 6, kPurple);
    c.Rect(5, 14, 27, 16, kGold);
    c.Rect(14, 13, 18, 19, kGold);
    DrawGlyphs(c, "?", 13, 17, kPale, 2);
    c.Pixel(28, 4, kGlow);
    c.Pixel(3, 7, kGlow);
    return Done(c);
}

Image Battle(int stage) {
    Canvas c(32, 32);
    Sword(c, 17, 15, 0.85f, false);
    Sword(c, 15, 15, 0.85f, true);
    if (stage >= 1) c.Ellipse(16, 26, 4, 3, kRed);
    if (stage >= 2) {
        c.Ellipse(16, 26, 6, 4, kBlue);
        c.Ellipse(16, 26, 3, 2, kRed);
    }
    if (stage == 3) Gem(c, 16, 4, 3.5f, kGold);
    return Done(c);
}

}  // namespace

void WriteIcons(Assets& assets) {
    for (int i = 0; i < kAbilityIcons; ++i)
        assets.Picture("Icon/ability" + std::to_string(i + 1), Ability(i));
    for (int i = 0; i < kSkillIcons; ++i)
        assets.Picture("Icon/skill" + std::to_string(i + 1), Skill(i));
    for (int i = 0; i < kRelicIcons; ++i)
        assets.Picture("Icon/relic" + std::to_string(i + 1), Relic(i));
    for (int i = 0; i < kAchievementIcons; ++i)
        assets.Picture("Icon/achievement" + std::to_string(i + 1), Achievement(i));
    for (int i = 0; i < kExchangeIcons; ++i)
        assets.Picture("Icon/exchange" + std::to_string(i), Exchange(i));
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
