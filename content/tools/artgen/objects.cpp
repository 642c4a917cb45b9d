/*
 * Draws the pixel frames of the field objects, the sandglass and the fruits, and hands them to
 * Assets as sheets plus animation sets. Each drawer paints material ids onto a Canvas for one
 * frame f, and Render then turns those ids into an Image through the table from ObjectMaterials
 * and an ink outline. The two Write functions run f from 0 to 3 and collect frames and matching
 * "path#f" references side by side. Paint order matters, since later shapes cover earlier ones,
 * and a clip set with ClipTo must be lifted with ClipTo(-1) before unclipped drawing resumes.
 */
#include "objects.h"

#include <cmath>
#include <string>

#include "canvas.h"
#include "themes.h"

namespace artgen {

namespace {

// Ids start at 1 and index the MaterialTable directly; slot 0 gets no ramp. A new id needs a row
// in ObjectMaterials as well.
enum Mat {
    kMetal = 1,
    kMetalDark,
    kWood,
    kGlow,
    kGreen,
    kSlime,
    kClay,
    kBristle,
    kShine,
    kCrystal,
    kGold,
    kRed,
    kEye,
    kSand,
    kGlass
};

MaterialTable ObjectMaterials() {
    MaterialTable m{};
    m[kMetal] = {MakeRamp(Hex(0xa9b6c8))};
    m[kMetalDark] = {MakeRamp(Hex(0x5c6a84))};
    m[kWood] = {MakeRamp(Hex(0xb9773f))};
    m[kGlow] = {MakeRamp(Hex(0xfff27a)), false, false};
    m[kGreen] = {MakeRamp(Hex(0x5fc45a))};
    m[kSlime] = {MakeRamp(Hex(0xc9e84a))};
    m[kClay] = {MakeRamp(Hex(0xd9744a))};
    m[kBristle] = {MakeRamp(Hex(0xf0cf6a))};
    m[kShine] = {MakeRamp(kWhite), false};
    m[kCrystal] = {MakeRamp(Hex(0x6ad8ff))};
    m[kGold] = {MakeRamp(Hex(0xffc83a))};
    m[kRed] = {MakeRamp(Hex(0xe8445a))};
    m[kEye] = {MakeRamp(kInk), false};
    m[kSand] = {MakeRamp(Hex(0xf2c46a)), false};
    m[kGlass] = {MakeRamp(Hex(0xd8f4ff, 255))};
    return m;
}

// Places the eyes mirror-wise about the middle of a 32-pixel canvas, which lies between columns 15
// and 16; hence the extra -1 on the left. A spread of 3 gives columns 12 and 19, each with 12
// columns outside it.
void Eyes(Canvas& c, int y, int spread) {
    for (int x : {16 - spread - 1, 16 + spread}) {
        c.Pixel(x, y, kEye);
        c.Pixel(x, y + 1, kEye);
    }
}

// Pixel cannon: a turret whose barrel kicks back as it fires.
void Cannon(Canvas& c, int f) {
    // A positive kick moves the barrel down towards its base: 0, 1.5, 0.5 and 0 pixels over the
    // four frames, a sharp recoil and a slower return.
    float kick = (f == 1) ? 1.5f : (f == 2 ? 0.5f : 0.0f);
    c.Rect(12.0f, 6.0f + kick, 20.0f, 18.0f + kick, kMetalDark);
    c.Rect(11.0f, 5.0f + kick, 21.0f, 8.0f + kick, kRed);
    c.Ellipse(16.0f, 22.0f, 8.0f, 6.0f, kMetal);
    c.Rect(7.0f, 24.0f, 25.0f, 30.0f, kMetalDark);
    Eyes(c, 21, 3);
    if (f == 1 || f == 2) {
        c.Rect(13.0f, 2.0f, 19.0f, 4.0f + kick, kGlow);
        c.Pixel(12, 1, kGlow);
        c.Pixel(19, 0, kGlow);
    }
}

// Sweeper: a little cart with a brush that wiggles.
void Sweeper(Canvas& c, int f) {
    float sway = (f == 1) ? 1.0f : (f == 3 ? -1.0f : 0.0f);
    c.Line({16.0f, 20.0f}, {22.0f + sway, 6.0f}, 2.0f, kWood);
    c.Ellipse(16.0f, 20.0f, 9.0f, 6.0f, kGreen);
    c.Rect(5.0f + sway, 25.0f, 27.0f + sway, 29.0f, kBristle);
    for (int x = 6; x < 27; x += 3) c.Pixel(x + int(sway), 29, kBristle);
    Eyes(c, 18, 3);
}

// Sprinkler: a flower head that sprays pixels.
void Sprinkler(Canvas& c, int f) {
    c.Rect(11.0f, 22.0f, 21.0f, 30.0f, kClay);
    c.Rect(10.0f, 21.0f, 22.0f, 24.0f, kClay);
    c.Line({16.0f, 22.0f}, {16.0f, 13.0f}, 2.0f, kGreen);
    for (int i = 0; i < 6; ++i) {
        // 1.0472 is a sixth of a turn in radians, which spaces the petals evenly. Each frame adds
        // 0.26, about 15 degrees, so four frames turn the head by one petal spacing and the loop
        // closes without a visible jump.
        float a = float(i) * 1.0472f + float(f) * 0.26f;
        c.Ellipse(16.0f + std::cos(a) * 4.5f, 10.0f + std::sin(a) * 4.5f, 2.2f, 2.2f, kGold);
    }
    c.Ellipse(16.0f, 10.0f, 3.0f, 3.0f, kRed);
    Eyes(c, 9, 1);
    for (int i = 0; i < 3; ++i) c.Pixel(6 + i * 9 + f, 3 + ((i + f) % 3) * 2, kGlow);
}

// Spring: stacked coils between two pads, squeezed and stretched over the loop.
void Spring(Canvas& c, int f) {
    const float height[4] = {14.0f, 10.0f, 14.0f, 17.0f};
    // Heights exist for f from 0 to 3 only. The base stays at y 27 and the top moves: a height of
    // 10 puts it at 17, and the formula below then centres the coils in four equal slices, at
    // 25.75, 23.25, 20.75 and 18.25.
    float top = 27.0f - height[f];
    c.Rect(6.0f, 27.0f, 26.0f, 30.0f, kMetalDark);
    c.Rect(13.0f, top, 19.0f, 27.0f, kMetalDark);
    constexpr int kCoils = 4;
    for (int i = 0; i < kCoils; ++i) {
        float y = 27.0f - height[f] * (float(i) + 0.5f) / float(kCoils);
        c.Ellipse(16.0f, y, 8.0f, 1.4f, kMetal);
    }
    c.Rect(5.0f, top - 3.0f, 27.0f, top, kRed);
    c.Pixel(7, int(top) - 3, kShine);
}

// Fountain: a crystal pillar that pulses.
void Fountain(Canvas& c, int f) {
    c.Rect(9.0f, 25.0f, 23.0f, 30.0f, kMetalDark);
    c.Triangle({10.0f, 25.0f}, {16.0f, 3.0f + float(f % 2)}, {22.0f, 25.0f}, kCrystal);
    // Limits the highlight to pixels that are already crystal. The clip has to come off again, or
    // the sparks and eyes below would be limited too.
    c.ClipTo(kCrystal);
    c.Line({13.0f, 22.0f}, {16.0f, 8.0f}, 1.0f, kShine);
    c.ClipTo(-1);
    if (f == 1 || f == 2) {
        c.Pixel(8, 8, kGlow);
        c.Pixel(24, 6, kGlow);
        c.Pixel(26, 14, kGlow);
    }
    Eyes(c, 17, 2);
}

// Glue pad: a puddle of sticky slime that bubbles.
void Glue(Canvas& c, int f) {
    c.Ellipse(16.0f, 26.0f, 14.0f, 4.0f, kSlime);
    c.Ellipse(16.0f, 23.0f, 8.0f, 4.0f, kSlime);
    // The remainder makes the bubble hop back before it leaves the pad: 9, 14, 19 and then 10,
    // because 15 % 14 is 1.
    int bx = 9 + (f * 5) % 14;
    c.Ellipse(float(bx), 21.0f - float(f % 2), 1.5f, 1.5f, kSlime);
    c.Pixel(bx, 20 - f % 2, kShine);
    Eyes(c, 23, 3);
}

// Fruit pot: a clay pot with a sprout that sways.
void Pot(Canvas& c, int f) {
    float sway = (f == 1) ? 1.0f : (f == 3 ? -1.0f : 0.0f);
    c.Line({16.0f, 16.0f}, {16.0f + sway, 9.0f}, 1.0f, kGreen);
    c.Ellipse(12.5f + sway, 9.0f, 3.0f, 1.6f, kGreen);
    c.Ellipse(19.5f + sway, 8.0f, 3.0f, 1.6f, kGreen);
    c.Ellipse(16.0f, 23.0f, 9.0f, 7.0f, kClay);
    c.Rect(8.0f, 14.0f, 24.0f, 18.0f, kClay);
    c.ClipTo(kClay);
    c.Rect(7.0f, 21.0f, 25.0f, 22.0f, kGold);
    c.ClipTo(-1);
    Eyes(c, 24, 3);
}

// Gem pot: the clay pot holding a glinting crystal instead of a sprout.
void GemPot(Canvas& c, int f) {
    c.Triangle({12.0f, 15.0f}, {16.0f, 5.0f - float(f % 2)}, {20.0f, 15.0f}, kCrystal);
    if (f == 2) c.Pixel(15, 8, kShine);
    c.Ellipse(16.0f, 23.0f, 9.0f, 7.0f, kClay);
    c.Rect(8.0f, 14.0f, 24.0f, 18.0f, kClay);
    c.ClipTo(kClay);
    c.Rect(7.0f, 21.0f, 25.0f, 22.0f, kCrystal);
    c.ClipTo(-1);
    Eyes(c, 24, 3);
}

// In the order of the field-object rows: prism cannon, sweeper, sprinkler, spring,
// twin cannon, glue pad, hourglass pot, gem pot.
using Drawer = void (*)(Canvas&, int);
// The index is the object id, which sets the sheet number and blend value in WriteFieldObjects, so
// reordering changes the picture an id shows. Extra entries would not compile, but missing ones
// would be null pointers that the loop calls.
constexpr Drawer kObjects[kFieldObjects] = {Fountain, Sweeper, Sprinkler, Spring,
                                            Cannon,   Glue,    Pot,       GemPot};

Image Sandglass(int f) {
    Canvas c(24, 24);
    c.Rect(5.0f, 1.0f, 19.0f, 3.0f, kWood);
    c.Rect(5.0f, 21.0f, 19.0f, 23.0f, kWood);
    c.Triangle({7.0f, 3.0f}, {17.0f, 3.0f}, {12.0f, 12.0f}, kGlass);
    c.Triangle({12.0f, 12.0f}, {17.0f, 21.0f}, {7.0f, 21.0f}, kGlass);
    // The sand runs from the upper bulb to the lower one over the loop.
    float upper = 7.0f - float(f) * 1.5f;
    c.ClipTo(kGlass);
    // The sand is drawn as full-width bands that the clip trims to the bulbs. The upper band
    // starts at y 5, 6.5, 8 and 9.5 over the frames, while the lower one starts at 19, 17.5, 16
    // and 14.5.
    c.Rect(0.0f, 12.0f - upper, 24.0f, 12.0f, kSand);
    c.Rect(0.0f, 21.0f - 2.0f - float(f) * 1.5f, 24.0f, 21.0f, kSand);
    c.Line({12.0f, 12.0f}, {12.0f, 20.0f}, 1.0f, kSand);
    c.ClipTo(-1);
    return c.Render(ObjectMaterials(), kInk);
}

// Fruits -----------------------------------------------------------------

Image Fruit(int type, int f) {
    Canvas c(20, 20);
    float bob = (f == 1 || f == 2) ? -1.0f : 0.0f;
    switch (type) {
        case 0:  // haste: a winged golden berry
            c.TriangleSym({5.0f, 9.0f + bob}, {0.5f, 5.0f + bob - float(f % 2)},
                          {3.0f, 13.0f + bob}, kGlass);
            c.Ellipse(10.0f, 11.0f + bob, 6.0f, 6.0f, kGold);
            c.Line({10.0f, 5.0f + bob}, {11.5f, 2.5f + bob}, 1.0f, kGreen);
            c.Triangle({10.5f, 7.0f + bob}, {8.5f, 11.5f + bob}, {11.0f, 11.0f + bob}, kRed);
            c.Triangle({9.0f, 11.0f + bob}, {11.5f, 11.0f + bob}, {9.5f, 15.5f + bob}, kRed);
            break;
        case 1:  // relic: a treasure chest
            c.Rect(3.0f, 9.0f + bob, 17.0f, 17.0f + bob, kWood);
            c.Ellipse(10.0f, 9.0f + bob, 7.0f, 4.0f, kWood);
            c.Rect(3.0f, 9.0f + bob, 17.0f, 10.0f + bob, kGold);
            c.Rect(9.0f, 8.0f + bob, 11.0f, 13.0f + bob, kGold);
            c.Rect(3.0f, 15.0f + bob, 4.0f, 17.0f + bob, kGold);
            c.Rect(16.0f, 15.0f + bob, 17.0f, 17.0f + bob, kGold);
            break;
        default:  // crystal
            c.Triangle({10.0f, 2.0f + bob}, {4.0f, 9.0f + bob}, {16.0f, 9.0f + bob}, kCrystal);
            c.Triangle({4.0f, 9.0f + bob}, {16.0f, 9.0f + bob}, {10.0f, 18.0f + bob}, kCrystal);
            c.ClipTo(kCrystal);
            c.Line({8.0f, 5.0f + bob}, {7.0f, 9.0f + bob}, 1.0f, kShine);
            c.ClipTo(-1);
            break;
    }
    if (f == 2) {
        c.Pixel(16, 3, kGlow);
        c.Pixel(17, 3, kGlow);
        c.Pixel(16, 2, kGlow);
    }
    if (f == 3) c.Pixel(3, 5, kGlow);
    return c.Render(ObjectMaterials(), kInk);
}

}  // namespace

void WriteFieldObjects(Assets& assets) {
    std::vector<Blend> blends;
    for (int id = 0; id < kFieldObjects; ++id) {
        std::string path = "FieldObject/object" + std::to_string(id + 1);
        std::vector<Frame> frames;
        std::vector<std::string> refs;
        for (int f = 0; f < 4; ++f) {
            Canvas c(32, 32);
            kObjects[id](c, f);
            frames.push_back({std::to_string(f), c.Render(ObjectMaterials(), kInk)});
            refs.push_back(path + "#" + std::to_string(f));
        }
        assets.Sheet(path, frames);
        // The casts matter, because integer division would give 0 for each id but the last. With
        // eight objects the step is 1/7, so id 2 gets about 0.286 and id 7 gets 1.
        blends.push_back({double(id) / double(kFieldObjects - 1), refs});
    }
    assets.AnimationSet("FieldObject", 6, blends);

    std::vector<Frame> glass;
    for (int f = 0; f < 4; ++f) glass.push_back({std::to_string(f), Sandglass(f)});
    assets.Sheet("FieldObject/sandglass", glass);
    std::vector<std::string> refs;
    for (int f = 0; f < 4; ++f) refs.push_back("FieldObject/sandglass#" + std::to_string(f));
    assets.AnimationSet("Sandglass", 4, {{0.0, refs}});
}

void WriteFruits(Assets& assets) {
    // The order must match the cases in Fruit, as the index picks the name, the drawing and the
    // blend: relic is 1 and gets 0.5.
    const char* names[3] = {"haste", "relic", "crystal"};
    std::vector<Blend> blends;
    for (int type = 0; type < 3; ++type) {
        std::string path = std::string("Fruit/") + names[type];
        std::vector<Frame> frames;
        std::vector<std::string> refs;
        for (int f = 0; f < 4; ++f) {
            frames.push_back({std::to_string(f), Fruit(type, f)});
            refs.push_back(path + "#" + std::to_string(f));
        }
        assets.Sheet(path, frames);
        blends.push_back({double(type) * 0.5, refs});
    }
    assets.AnimationSet("Fruit", 6, blends);
}

}  // namespace artgen
