/*
 * Draws the numbered icon families and hands each finished picture to Assets under its "Icon/"
 * name. Every drawing function takes a zero-based index, composes shapes on its own 32x32 canvas
 * and returns the result of RenderIcon, so no state passes from one icon to the next. Within a
 * drawing the order matters: later shapes cover earlier ones, and material 0 cuts away what is
 * already there. WriteIcons runs the families up to their counts in the header and then adds the
 * currency icons.
 */
#include "icons.h"

#include <cmath>
#include <string>

#include "glyphs.h"
#include "icon_parts.h"

namespace artgen {

using namespace icon;

namespace {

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
            // The discs go from large to small, since each one covers the middle of the last and
            // leaves a ring three wide.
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
            // The stone comes last to cover the point where both bands meet.
            c.Ellipse(16, 13, 2.5f, 2.5f, kSilver);
            break;
        case 6:  // value per pixel: a big pixel and a plus
            PixelBlock(c, 5, 9, 14, kCyan);
            // At scale 2 the plus is 6 wide, from x 19 to 24, just right of the block that spans 5
            // to 19.
            DrawGlyphs(c, "+", 19, 4, kGold, 2);
            break;
        case 7:  // rain frequency: a cloud with pixel rain
            Cloud(c, 16, 10, kPale);
            // Drops stand at x 6, 12, 18 and 24, with y alternating between 19 and 24.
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
            // The field is a cyan disc of radius 14 hollowed to 12.5, which leaves a ring 1.5
            // wide. Clearing from y 20 down opens it at the bottom. The last magnet must follow
            // that clearing, because its legs and tips reach down to 26.6 and would be cut off.
            c.Ellipse(16, 17, 14, 14, kCyan);
            c.Ellipse(16, 17, 12.5f, 12.5f, 0);
            Magnet(c, 16, 18, 8);
            c.Rect(0, 20, 32, 32, 0);
            Magnet(c, 16, 18, 8);
            break;
        case 10:  // least speed: a gauge
            c.Ellipse(16, 18, 13, 13, kSilver);
            c.Ellipse(16, 18, 10, 10, kPale);
            // Cuts the dial flat at y 24. The needle and its hub follow, with the hub hiding the
            // needle's lower end.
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
            // Drawn after the cloud, so the shaft, from x 22 to 26, passes in front of its right
            // edge at 24.
            Arrow(c, 24, 3, 13, kGreen);
            break;
        // Reached by type 13, the last of the 14 abilities. The percent sign covers x 14 to 19 and
        // y 11 to 20, inside the tag's body.
        default:  // discount: a tag with a percent
            Tag(c, kRed);
            DrawGlyphs(c, "%", 14, 11, kPale, 2);
            break;
    }
    return RenderIcon(c);
}

// ---- skills -------------------------------------------------------------------

Image Skill(int row) {
    Canvas c(32, 32);
    switch (row) {
        case 0:  // black hole
            c.Ellipse(16, 16, 13, 13, kPurple);
            for (int i = 0; i < 3; ++i) {
                // Three arms start a third of a turn apart (2.094 radians). Each runs inward from
                // radius 11 to radius 6 while turning 1.6 radians, which gives the swirl.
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
            // i * 7 % 3 gives 0, 1, 2, 0, 1, so the blocks fall at y 17, 21, 25, 17 and 21 and
            // look scattered without any random source.
            for (int i = 0; i < 5; ++i)
                PixelBlock(c, 4.0f + float(i) * 5.0f, 17.0f + float((i * 7) % 3) * 4.0f, 3, kGold);
            break;
        case 3:  // full power: a flaming fist of energy
            Burst(c, 16, 16, 14, kRed);
            // The two triangles overlap near the centre and read as one jagged bolt.
            c.Triangle({18, 3}, {9, 18}, {16, 17}, kGold);
            c.Triangle({16, 15}, {23, 14}, {13, 29}, kGold);
            break;
        default:  // skill reset: a clock with a turning arrow
            c.Ellipse(16, 16, 13, 13, kGreen);
            c.Ellipse(16, 16, 10, 10, kPale);
            c.Line({16, 16}, {16, 9}, 2.0f, kDark);
            c.Line({16, 16}, {21, 16}, 2.0f, kDark);
            // Shares the rim's green, so the arrowhead merges with the ring.
            c.Triangle({24, 1}, {31, 8}, {22, 9}, kGreen);
            break;
    }
    return RenderIcon(c);
}

// ---- relic families ------------------------------------------------------------

Image Relic(int family) {
    Canvas c(32, 32);
    // Eight shapes in three finishes: gold with rubies, silver with
    // sapphires, bronze with emeralds.
    const int metals[3] = {kGold, kSilver, kOrange};
    const int stones[3] = {kRed, kCyan, kGreen};
    // The quotient picks the finish and the remainder the shape. Family 13 gives 13 / 8 = 1,
    // silver with cyan, and 13 % 8 = 5, the key; it is saved as "relic14". A new shape means
    // changing both eights, the switch and the icon count together.
    int metal = metals[family / 8 % 3];
    int stone = stones[family / 8 % 3];
    switch (family % 8) {
        case 0:  // ring
            c.Ellipse(16, 19, 10, 9, metal);
            c.Ellipse(16, 19, 7, 6, 0);
            // Spans y 3 to 13, covering the band's top and ending where the hole begins.
            Gem(c, 16, 8, 5, stone);
            break;
        case 1:  // amulet
            c.Ellipse(16, 10, 9, 8, metal);
            c.Ellipse(16, 10, 7.5f, 6.5f, 0);
            // Leaves only the upper arc of the loop as a chain; the pendant has to be drawn after
            // this or it would be erased.
            c.Rect(0, 12, 32, 32, 0);
            c.Ellipse(16, 21, 7, 8, metal);
            Gem(c, 16, 21, 4.5f, stone);
            break;
        case 2:  // crown
            c.Rect(5, 16, 27, 26, metal);
            // The spikes reach down to y 17, one past the top of the band, so no gap shows between
            // them.
            c.Triangle({5, 17}, {5, 5}, {12, 17}, metal);
            c.Triangle({11, 17}, {16, 3}, {21, 17}, metal);
            c.Triangle({20, 17}, {27, 5}, {27, 17}, metal);
            c.Ellipse(16, 21, 2.5f, 2.5f, stone);
            c.Ellipse(9, 21, 1.5f, 1.5f, stone);
            c.Ellipse(23, 21, 1.5f, 1.5f, stone);
            break;
        case 3:  // orb on a stand
            c.Rect(9, 24, 23, 29, metal);
            // The orb's lowest point, 14 + 10 = 24, rests on the top edge of the stand.
            c.Ellipse(16, 14, 10, 10, stone);
            c.Ellipse(12, 10, 2.5f, 2.0f, kShine);
            break;
        case 4:  // chalice
            c.Ellipse(16, 8, 10, 6, metal);
            // Opens the bowl by removing most of its upper half; the stone ellipse then fills the
            // opening.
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
            // The gem's radius of 2.5 fits in the hole of radius 3 cut above, so it must come
            // after the cut.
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
            // Uses the metal because the cover already has the stone's colour and a stone gem
            // would not stand out.
            Gem(c, 17, 15, 4, metal);
            break;
    }
    return RenderIcon(c);
}

// ---- achievements: medals with an emblem -------------------------------------------

Image Achievement(int row) {
    Canvas c(32, 32);
    // Indexed by row without a fallback, so row must stay below kAchievementIcons. Raising that
    // count needs a new colour here, or the extra entry is 0, the material that erases.
    const int ribbon[kAchievementIcons] = {kRed,    kBlue, kGreen, kPurple,
                                           kOrange, kCyan, kPink,  kRed};
    c.Triangle({8, 1}, {14, 1}, {16, 14}, ribbon[row]);
    c.Triangle({24, 1}, {18, 1}, {16, 14}, ribbon[row]);
    // The medal covers the point at (16, 14) where the ribbons meet. Emblems go on the pale face,
    // so they must follow it.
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
            // Coins are laid from the bottom up at y 24, 21 and 18, each overlapping the one
            // below; the top one is silver.
            for (int i = 0; i < 3; ++i)
                c.Ellipse(16, 24.0f - float(i) * 3.0f, 5, 2, i == 2 ? kSilver : kGold);
            break;
        default:
            c.Triangle({16, 13}, {10, 19}, {22, 19}, kRed);
            c.Rect(11, 19, 21, 26, kRed);
            break;  // objects
    }
    return RenderIcon(c);
}

// ---- exchange: piles of pixels (0..2) and of coins (3..5) -------------------------

Image Exchange(int row) {
    Canvas c(32, 32);
    // Each step up in offer adds a layer of three: rows 0 to 2 show 3, 6 and 9 pixels, and rows 3
    // to 5 as many coins.
    int count = row % 3 + 1;
    const int pixels[3] = {kCyan, kPink, kGold};
    for (int i = 0; i < count * 3; ++i) {
        int layer = i / 3, slot = i % 3;
        // Odd layers shift by 4, half the spacing of 8, like bricks. The rightmost block then
        // starts at 25 and, being 7 wide, ends at the canvas edge of 32.
        float x = 5.0f + float(slot) * 8.0f + float(layer % 2) * 4.0f;
        float y = 22.0f - float(layer) * 7.0f;
        if (row < 3) {
            // Adding the layer moves the colour order on by one per layer: the bottom starts with
            // cyan, the next with pink, the third with gold.
            PixelBlock(c, x, y, 7, pixels[(i + layer) % 3]);
        } else {
            c.Ellipse(x + 3.5f, y + 4.0f, 4.0f, 4.0f, kPale);
            c.Ellipse(x + 3.5f, y + 4.0f, 2.0f, 2.0f, kSilver);
        }
    }
    return RenderIcon(c);
}

}  // namespace

// Names count from 1 while the drawing functions count from 0, so Ability(0) becomes
// "Icon/ability1". Exchange offers are the exception and keep their row number.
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
    WriteCurrencyIcons(assets);
}

}  // namespace artgen
