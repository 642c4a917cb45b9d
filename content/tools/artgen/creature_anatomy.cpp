/*
 * Builds the body parts that creatures share, all placed from one Pose. MakePose turns line, stage
 * and motion into a centre and radii, and the part functions derive their positions from these, so
 * a squash or rise moves the whole figure together. They paint only labels; Materials supplies the
 * matching colours for Canvas::Render. Body has to come before Belly, and Face after both, since
 * later paint covers earlier paint.
 */
#include <algorithm>
#include <cmath>

#include "creature_parts.h"

namespace artgen::creature {

Pose MakePose(int line, int stage, Motion motion) {
    const float rx[kStages] = {5.5f, 7.0f, 8.3f, 9.4f};
    const float ry[kStages] = {4.6f, 5.8f, 6.8f, 7.6f};
    Pose p;
    p.stage = stage;
    p.blink = motion == Motion::kBlink;
    // Both tables have one entry for each stage, so stage must lie in 0 to 3, and line must be a
    // valid index into kWide and kTall.
    p.rx = rx[stage] * kWide[line];
    p.ry = ry[stage] * kTall[line];
    float feet = stage == 0 ? 0.0f : 1.5f;
    float lift = line == 4 ? 2.0f + float(stage) * 0.5f : 0.0f;  // the ghost line floats
    if (motion == Motion::kSquash) {
        p.rx *= 1.08f;
        p.ry *= 0.9f;
    } else if (motion == Motion::kRise) {
        p.rx *= 0.96f;
        p.ry *= 1.04f;
        lift += 1.0f;
    }
    // Later stages leave headroom for crowns and crests.
    float top = 1.0f + float(stage) * 1.0f;
    // The first term rests the lower edge on the ground, using the radius after squash or rise. Y
    // grows downwards, so the max pushes a tall body down instead of letting its top edge pass y
    // 7: top + 6 - stage is 7 at stage 0 and at stage 3.
    p.cy = std::max(kGround - feet - p.ry - lift, top + p.ry + 6.0f - float(stage));
    return p;
}

MaterialTable Materials(const Theme& t) {
    MaterialTable m{};
    m[kBody] = {MakeRamp(t.body)};
    m[kBelly] = {MakeRamp(t.belly)};
    m[kAccent] = {MakeRamp(t.accent)};
    m[kAccent2] = {MakeRamp(t.accent2)};
    m[kPupil] = {MakeRamp(t.eye), false};
    m[kShine] = {MakeRamp(kWhite), false};
    m[kMouth] = {MakeRamp(Mix(t.eye, t.body, 0.25f)), false};
    m[kCheek] = {MakeRamp(Mix(t.body, Hex(0xff5a8a), 0.55f)), false};
    m[kFeet] = {MakeRamp(Mix(t.body, Hex(0x2b2459), 0.3f))};
    // The second false turns off the outline, so a glow does not put a dark rim on the empty
    // pixels around it.
    m[kGlow] = {MakeRamp(Mix(t.accent2, kWhite, 0.35f)), false, false};
    m[kHorn] = {MakeRamp(Hex(0xf4e6c8))};
    m[kAccentDark] = {MakeRamp(Mix(t.accent, Hex(0x2b2459), 0.35f))};
    m[kEyeGlow] = {MakeRamp(Hex(0x8ff8ff)), false};
    return m;
}

// ---- shared anatomy ------------------------------------------------------

void Feet(Canvas& c, const Pose& p) {
    if (p.stage == 0) return;
    float w = 1.6f + float(p.stage) * 0.4f;
    c.EllipseSym(p.cx - p.rx * 0.5f, p.Bottom() + 0.6f, w, 1.4f, kFeet);
}

void Arms(Canvas& c, const Pose& p) {
    if (p.stage < 2) return;
    c.EllipseSym(p.cx - p.rx - 0.3f, p.cy + p.ry * 0.25f, 1.6f, 2.0f + float(p.stage - 2) * 0.4f,
                 kBody);
}

void Body(Canvas& c, const Pose& p) {
    c.Ellipse(p.cx, p.cy, p.rx, p.ry, kBody);
}

void Belly(Canvas& c, const Pose& p) {
    if (p.stage == 0) return;
    // The belly reaches 1.15 ry below the centre, past the body's edge, and the clip trims it. It
    // must be lifted afterwards or later parts would be confined to body pixels.
    c.ClipTo(kBody);
    c.Ellipse(p.cx, p.cy + p.ry * 0.55f, p.rx * 0.6f, p.ry * 0.6f, kBelly);
    c.ClipTo(-1);
}

// Big glossy eyes, blushing cheeks and a small mouth.
void Face(Canvas& c, const Pose& p, int pupil) {
    int eyeH = p.stage >= 2 ? 3 : 2;
    int eyeW = p.stage == 3 ? 3 : 2;
    float spread = p.rx * (p.stage == 0 ? 0.36f : 0.4f);
    int ey = int(p.cy - p.ry * 0.15f) - eyeH / 2;
    int exLeft = int(p.cx - spread) - eyeW + 1;
    // Leaves as many columns to the right of this eye as exLeft leaves to the left of the other.
    int exRight = kSize - exLeft - eyeW;
    for (int ex : {exLeft, exRight}) {
        if (p.blink) {
            // Closed eyes keep only the bottom row, so cheeks and mouth stay in place during a
            // blink.
            for (int x = 0; x < eyeW; ++x) c.Pixel(ex + x, ey + eyeH - 1, pupil);
            continue;
        }
        c.Rect(float(ex), float(ey), float(ex + eyeW), float(ey + eyeH), pupil);
        if (pupil == kPupil) c.Pixel(ex, ey, kShine);
        if (eyeH == 3 && eyeW == 3) c.Pixel(ex + 2, ey + 2, kShine);
    }
    // Cheeks just outside and under the eyes.
    c.Pixel(exLeft - 1, ey + eyeH, kCheek);
    c.Pixel(exRight + eyeW, ey + eyeH, kCheek);
    if (p.stage >= 2) {
        c.Pixel(exLeft - 2, ey + eyeH, kCheek);
        c.Pixel(exRight + eyeW + 1, ey + eyeH, kCheek);
    }
    int my = ey + eyeH + 1;
    if (p.stage == 0) {
        c.PixelSym(15, my, kMouth);
    } else {
        // The inner pair sits one row lower than the outer pair, which bends the mouth into a
        // smile.
        c.PixelSym(14, my, kMouth);
        c.PixelSym(15, my + 1, kMouth);
    }
}

// A five-pointed star centred on (x, y) with outer radius r.
void Star(Canvas& c, float x, float y, float r, int material) {
    constexpr float kStep = 1.2566371f;  // a fifth of a turn
    for (int i = 0; i < 5; ++i) {
        float a = -1.5707963f + float(i) * kStep;
        c.Triangle(
            {x + std::cos(a) * r, y + std::sin(a) * r},
            {x + std::cos(a + kStep / 2) * r * 0.45f, y + std::sin(a + kStep / 2) * r * 0.45f},
            {x + std::cos(a - kStep / 2) * r * 0.45f, y + std::sin(a - kStep / 2) * r * 0.45f},
            material);
    }
    // The five points meet only at the notches at 0.45 r; this disc fills the hole left in the
    // middle.
    c.Ellipse(x, y, r * 0.45f, r * 0.45f, material);
}

}  // namespace artgen::creature
