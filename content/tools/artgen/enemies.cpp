/*
 * Draws the enemies, a handful of kinds with several looks each, and writes one sheet and one
 * animation set per look. WriteEnemies() walks the kinds and looks and calls Draw() for the
 * normal, squashed and hurt picture of each stage. Draw() builds the colours and a body rectangle,
 * then lets the body, the decoration and the face paint in that order on one canvas. All three
 * take their positions from the same Shape, so features follow the body as it grows or squashes.
 */
#include "enemies.h"

#include <string>

#include "canvas.h"
#include "themes.h"

namespace artgen {

namespace {

constexpr int kSize = 20;

// Counting starts at 1 because the values index the material table and 0 is left for empty pixels.
enum Mat { kBody = 1, kDetail, kTrim, kEye, kShine, kMouth, kSpark, kWing, kHorn, kBlush };

enum class Kind { kBox, kBomb, kPixel, kPresent, kFast };

// The variant does double duty: it selects the pattern in BodyOf() and Decoration(), and it
// becomes the number in the picture and animation names. Two looks of one kind must not share it,
// or they would be written under the same names.
struct Look {
    Kind kind;
    int variant;
    Color body, detail, trim;
};

struct KindInfo {
    Kind kind;
    const char* file;  // picture name
    const char* anim;  // animation-set name
};
constexpr KindInfo kKinds[] = {
    {Kind::kBox, "box", "EnemyBox"},       {Kind::kBomb, "bomb", "EnemyBomb"},
    {Kind::kPixel, "pixel", "EnemyPixel"}, {Kind::kPresent, "present", "EnemyPresent"},
    {Kind::kFast, "fast", "EnemyFast"},
};

// A kind without a case here yields an empty list, so WriteEnemies() writes nothing for it. A new
// kind needs a case here as well as a row in kKinds.
std::vector<Look> LooksOf(Kind kind) {
    switch (kind) {
        case Kind::kBox:
            return {{kind, 0, Hex(0xc98a4b), Hex(0x8a5430), Hex(0x9aa3b5)},
                    {kind, 1, Hex(0x9ea6b8), Hex(0x646b80), Hex(0x6fd6a0)},
                    {kind, 2, Hex(0x6fe0b8), Hex(0x3aa88a), Hex(0xffffff)},
                    {kind, 3, Hex(0xd9664f), Hex(0xf0c8a0), Hex(0x9aa3b5)}};
        case Kind::kBomb:
            return {{kind, 0, Hex(0x50506a), Hex(0x2c2c3e), Hex(0xc9a26a)},
                    {kind, 1, Hex(0xd8404a), Hex(0x8a1e30), Hex(0xc9a26a)}};
        case Kind::kPixel:
            return {{kind, 0, Hex(0xf1eeff), Hex(0xb8b0e8), Hex(0xfff3a0)},
                    {kind, 1, Hex(0xffd45a), Hex(0xd08a2a), Hex(0xffffff)}};
        case Kind::kPresent:
            return {{kind, 0, Hex(0xe84a5f), Hex(0xffd23f), Hex(0xffd23f)},
                    {kind, 1, Hex(0x4a8cf0), Hex(0xffffff), Hex(0xffffff)}};
        case Kind::kFast:
            return {{kind, 0, Hex(0xffd23f), Hex(0xe09a20), Hex(0xffffff)},
                    {kind, 1, Hex(0x7fd65a), Hex(0x3d9e46), Hex(0xff8a3d)}};
    }
    return {};
}

struct Shape {
    float x0, y0, x1, y1;  // body rectangle
    float Cx() const { return (x0 + x1) / 2; }
};

// Grows a little with the stage; the squash frame sits one pixel lower.
Shape BodyShape(int stage, bool squash) {
    // Stage 0 gives a body from x = 3.5 to 16.5 with its top at 7; stage 3 gives 2 to 18 with the
    // top at 5.5. The bottom stays at 19, so a squash lowers the top and widens the sides by half
    // a pixel while the enemy keeps standing on the same line.
    float half = 6.5f + float(stage) * 0.5f;
    float height = 12.0f + float(stage) * 0.5f;
    float bottom = 19.0f;
    float top = bottom - height + (squash ? 1.0f : 0.0f);
    float widen = squash ? 0.5f : 0.0f;
    return Shape{10.0f - half - widen, top, 10.0f + half + widen, bottom};
}

void RoundRect(Canvas& c, const Shape& s, int material) {
    c.Rect(s.x0, s.y0, s.x1, s.y1, material);
    // x1 and y1 are the far edges, so the last column and row are one less. Erasing clears the
    // corner pixels whatever they hold, which means this has to run before anything that should
    // show there.
    int x0 = int(s.x0), y0 = int(s.y0), x1 = int(s.x1) - 1, y1 = int(s.y1) - 1;
    c.Erase(x0, y0);
    c.Erase(x1, y0);
    c.Erase(x0, y1);
    c.Erase(x1, y1);
}

void BodyOf(Canvas& c, const Look& look, const Shape& s, int stage) {
    switch (look.kind) {
        case Kind::kBomb: {
            float r = (s.x1 - s.x0) / 2;
            // Places the ellipse so that it touches the bottom of the shape: at stage 0, r = 6.5
            // gives cy = 12.825. The neck and the fuse hang off cy and r and come first, so the
            // ball covers their lower ends.
            float cy = s.y1 - r * 0.95f;
            c.Rect(s.Cx() - 2.0f, cy - r - 1.5f, s.Cx() + 2.0f, cy - r + 1.0f, kDetail);
            c.Line({s.Cx(), cy - r - 1.0f}, {s.Cx() + 2.5f, cy - r - 3.5f}, 1.0f, kTrim);
            c.Ellipse(s.Cx(), cy, r, r * 0.95f, kBody);
            c.Pixel(int(s.Cx() + 3.0f), int(cy - r - 4.0f), kSpark);
            c.Pixel(int(s.Cx() + 4.0f), int(cy - r - 4.0f), kSpark);
            c.Pixel(int(s.Cx() + 3.0f), int(cy - r - 5.0f), kSpark);
            if (stage >= 1) c.Pixel(int(s.Cx() + 2.0f), int(cy - r - 5.0f), kSpark);
            break;
        }
        case Kind::kFast: {
            float wy = s.y0 + 4.0f;
            if (look.variant == 0) {
                // Wings and jets are painted before the body, which then hides their inner edges.
                c.TriangleSym({s.x0 + 1.0f, wy + 1.0f}, {s.x0 - 4.0f, wy - 3.5f},
                              {s.x0 - 1.5f, wy + 3.0f}, kWing);
            } else {
                // Side jets with a flame under each.
                c.RectSym(s.x0 - 2.5f, s.y1 - 8.0f, s.x0 + 0.5f, s.y1 - 3.0f, kDetail);
                c.TriangleSym({s.x0 - 2.5f, s.y1 - 3.0f}, {s.x0 - 1.0f, s.y1 + 0.5f},
                              {s.x0 + 0.5f, s.y1 - 3.0f}, kTrim);
            }
            RoundRect(c, s, kBody);
            break;
        }
        default:
            RoundRect(c, s, kBody);
            break;
    }
}

void Decoration(Canvas& c, const Look& look, const Shape& s, int stage) {
    // The patterns may run over the full rectangle because the clip keeps them on body pixels,
    // clear of the erased corners. Parts that stick out, such as the bow and the horns, have to
    // wait until the clip is lifted below.
    c.ClipTo(kBody);
    switch (look.kind) {
        case Kind::kBox:
            if (look.variant == 0) {  // crate planks
                c.Rect(s.x0, s.y0 + 1.0f, s.x1, s.y0 + 2.0f, kDetail);
                // From stage 1 on a second plank line appears near the bottom; the other box looks
                // also gain one more detail at that stage.
                if (stage >= 1) c.Rect(s.x0, s.y1 - 2.0f, s.x1, s.y1 - 1.0f, kDetail);
            } else if (look.variant == 1) {  // stone cracks and moss
                c.Line({s.x0 + 2.0f, s.y0 + 1.5f}, {s.x0 + 4.0f, s.y0 + 4.0f}, 1.0f, kDetail);
                if (stage >= 1) c.Rect(s.x0, s.y0, s.x1, s.y0 + 1.5f, kTrim);
            } else if (look.variant == 2) {  // jelly bubbles
                c.Pixel(int(s.x1) - 3, int(s.y0) + 2, kShine);
                c.Pixel(int(s.x1) - 4, int(s.y0) + 3, kShine);
                if (stage >= 1) c.Pixel(int(s.x0) + 2, int(s.y1) - 3, kTrim);
            } else {  // bricks
                c.Rect(s.x0, s.y0 + 4.0f, s.x1, s.y0 + 5.0f, kDetail);
                if (stage >= 1) c.Rect(s.x0, s.y1 - 4.0f, s.x1, s.y1 - 3.0f, kDetail);
            }
            break;
        case Kind::kPresent:
            c.Rect(s.Cx() - 1.0f, s.y0, s.Cx() + 1.0f, s.y1, kDetail);
            if (stage >= 1) c.Rect(s.x0, s.y0 + 4.0f, s.x1, s.y0 + 5.0f, kDetail);
            break;
        case Kind::kPixel:
            c.Rect(s.x0 + 1.0f, s.y0 + 1.0f, s.x0 + 3.0f, s.y0 + 3.0f, kShine);
            break;
        default:
            break;
    }
    c.ClipTo(-1);
    if (look.kind == Kind::kPresent) {
        // The bow on top.
        c.TriangleSym({s.Cx(), s.y0 + 0.5f}, {s.Cx() - 4.5f, s.y0 - 3.5f},
                      {s.Cx() - 4.5f, s.y0 + 1.0f}, kDetail);
        c.Rect(s.Cx() - 1.0f, s.y0 - 1.5f, s.Cx() + 1.0f, s.y0 + 0.5f, kDetail);
    }
    if (look.kind == Kind::kPixel) {
        c.Pixel(int(s.x1) + 1, int(s.y0) - 1, kSpark);
        c.Pixel(int(s.x0) - 2, int(s.y0) + 3, kSpark);
        if (stage >= 2) c.Pixel(int(s.x1), int(s.y1) - 3, kSpark);
    }
    // Rivets from stage 2, horns at stage 3.
    if (stage >= 2 && look.kind != Kind::kBomb) {
        // Bombs are left out because a round body has nothing at the corners of its rectangle.
        c.PixelSym(int(s.x0) + 1, int(s.y0) + 1, kTrim);
        c.PixelSym(int(s.x0) + 1, int(s.y1) - 2, kTrim);
    }
    if (stage == 3 && look.kind != Kind::kPresent) {  // presents keep their bow
        // The bomb's horns start 1.5 pixels lower, as its round body falls away towards the sides
        // where they stand.
        float top = look.kind == Kind::kBomb ? s.y0 + 1.5f : s.y0;
        c.TriangleSym({s.x0 + 1.0f, top + 1.0f}, {s.x0 + 0.5f, top - 3.0f},
                      {s.x0 + 3.5f, top + 0.5f}, kHorn);
    }
}

void Face(Canvas& c, const Shape& s, int stage, bool hurt, bool round) {
    // A round body takes its face from the centre of the ball, half the width above the bottom;
    // others use the middle of the rectangle. At stage 0 that is row 12 for a bomb and row 13 for
    // a box.
    int cy = int(round ? s.y1 - (s.x1 - s.x0) / 2 : (s.y0 + s.y1) / 2);
    int cx = int(s.Cx());
    int ey = cy - 1;
    if (hurt) {
        // > < eyes and an open mouth.
        for (int side : {-1, 1}) {
            // Marks the outer column of each eye, and dir points towards the nose. With cx = 10
            // the left eye uses columns 6 and 7 and the right one 13 and 12, which mirror each
            // other about x = 10.
            int ex = side < 0 ? cx - 4 : cx + 3;
            int dir = side < 0 ? 1 : -1;
            c.Pixel(ex, ey - 1, kEye);
            c.Pixel(ex + dir, ey, kEye);
            c.Pixel(ex, ey + 1, kEye);
        }
        c.Rect(float(cx - 1), float(ey + 2), float(cx + 1), float(ey + 5), kMouth);
        c.Pixel(int(s.x1) - 1, int(s.y0) + 1, kShine);
        c.Pixel(int(s.x1) - 1, int(s.y0) + 2, kShine);
        // A hurt face ends here, without the brows and blush that follow.
        return;
    }
    // Taller eyes push the mouth and cheeks down with them, since both are placed at ey + eyeH.
    // That leaves one free row below the eyes at any stage.
    int eyeH = stage >= 1 ? 3 : 2;
    c.Rect(float(cx - 4), float(ey - 1), float(cx - 2), float(ey - 1 + eyeH), kEye);
    c.Rect(float(cx + 2), float(ey - 1), float(cx + 4), float(ey - 1 + eyeH), kEye);
    c.Pixel(cx - 4, ey - 1, kShine);
    c.Pixel(cx + 2, ey - 1, kShine);
    if (stage >= 2) {  // grumpy brows
        // The inner pixel of each brow is one row lower than the outer two, which slants the brows
        // towards the nose.
        c.Pixel(cx - 5, ey - 3, kEye);
        c.Pixel(cx - 4, ey - 3, kEye);
        c.Pixel(cx - 3, ey - 2, kEye);
        c.Pixel(cx + 4, ey - 3, kEye);
        c.Pixel(cx + 3, ey - 3, kEye);
        c.Pixel(cx + 2, ey - 2, kEye);
    }
    c.Rect(float(cx - 1), float(ey + eyeH), float(cx + 1), float(ey + eyeH + 1), kMouth);
    c.Pixel(cx - 5, ey + eyeH, kBlush);
    c.Pixel(cx + 4, ey + eyeH, kBlush);
}

Image Draw(const Look& look, int stage, bool squash, bool hurt) {
    // Later stages wear a deeper, richer tone of the same look.
    Color body = Mix(look.body, Hex(0x5a2a6a), float(stage) * 0.06f);
    MaterialTable m{};
    m[kBody] = {MakeRamp(body)};
    m[kDetail] = {MakeRamp(look.detail)};
    m[kTrim] = {MakeRamp(look.trim)};
    // Dark bodies get light eyes so the face still reads.
    bool dark = int(body.r) + int(body.g) + int(body.b) < 300;
    // The test uses the body colour already mixed for the stage. The dark bomb adds up to 266 at
    // stage 0 and gets light eyes; the red one adds up to 354, still about 333 at stage 3, and
    // keeps dark ones.
    m[kEye] = {MakeRamp(dark ? Hex(0xfdf6e0) : kInk), false};
    m[kShine] = {MakeRamp(kWhite), false};
    m[kMouth] = {MakeRamp(Hex(0x6a1e36)), false};
    m[kSpark] = {MakeRamp(Hex(0xfff06a)), false, false};
    m[kWing] = {MakeRamp(Hex(0xf4f8ff))};
    m[kHorn] = {MakeRamp(Hex(0xf4e6c8))};
    m[kBlush] = {MakeRamp(Mix(body, Hex(0xff5a8a), 0.5f)), false};
    Canvas c(kSize, kSize);
    // Hurt wins over squash, so a hurt picture has the upright body whatever the caller passes.
    Shape s = BodyShape(stage, squash && !hurt);
    if (look.kind == Kind::kFast) {  // a slimmer body leaves room for wings and jets
        // Both sides move in equally, so Cx() and with it the face stay centred. At stage 0 the
        // wing tips, 4 pixels outside the body, then land at x = 1 instead of -0.5.
        s.x0 += 1.5f;
        s.x1 -= 1.5f;
    }
    BodyOf(c, look, s, stage);
    Decoration(c, look, s, stage);
    Face(c, s, stage, hurt, look.kind == Kind::kBomb);
    return c.Render(m, OutlineOf(body));
}

}  // namespace

void WriteEnemies(Assets& assets) {
    for (const KindInfo& kind : kKinds) {
        for (const Look& look : LooksOf(kind.kind)) {
            std::string path = "Enemy/" + std::string(kind.file) + std::to_string(look.variant);
            std::vector<Frame> frames;
            std::vector<Blend> blends;
            for (int stage = 0; stage < kStages; ++stage) {
                std::string s = std::to_string(stage);
                // Frames are named stage, dash, 0 or 1, with 1 the squashed one. The blend below
                // refers to them as path, "#" and name, so a change of the naming must be made in
                // both places.
                frames.push_back({s + "-0", Draw(look, stage, false, false)});
                frames.push_back({s + "-1", Draw(look, stage, true, false)});
                blends.push_back(
                    {double(stage) / 5.0, {path + "#" + s + "-0", path + "#" + s + "-1"}});
            }
            // The hurt frames go into the sheet after the moving ones and into no blend, so the
            // animation set doesn't play them; they have to be picked by name.
            for (int stage = 0; stage < kStages; ++stage)
                frames.push_back({"hurt" + std::to_string(stage), Draw(look, stage, false, true)});
            assets.Sheet(path, frames);
            assets.AnimationSet(std::string(kind.anim) + std::to_string(look.variant), 4, blends);
        }
    }
}

}  // namespace artgen
