#pragma once
// The building blocks shared by the creature forms: the frame, the
// materials, the pose of the body in one frame, and the body, face and
// ornaments every line is drawn with.

#include "canvas.h"
#include "themes.h"

namespace artgen::creature {

constexpr int kSize = 32;
constexpr float kMid = kSize / 2.0f;
constexpr float kGround = 30.0f;

enum Mat {
    kBody = 1,
    kBelly,
    kAccent,
    kAccent2,
    kPupil,
    kShine,
    kMouth,
    kCheek,
    kFeet,
    kGlow,
    kHorn,
    kAccentDark,
    kEyeGlow
};

// The body ellipse of one frame; features hang off it so they follow the bob.
struct Pose {
    float cx = kMid, cy, rx, ry;
    int stage;
    bool blink;
    float Top() const { return cy - ry; }
    float Bottom() const { return cy + ry; }
};

enum class Motion { kRest, kSquash, kRise, kBlink };

// Body proportions per line: width and height factors.
constexpr float kWide[kLines] = {1.0f, 0.98f, 1.1f, 1.0f, 0.95f, 1.14f, 1.02f, 0.96f, 1.06f, 1.0f};
constexpr float kTall[kLines] = {1.0f, 1.04f, 0.92f, 1.0f, 1.08f, 0.9f, 1.0f, 1.0f, 0.96f, 1.0f};

Pose MakePose(int line, int stage, Motion motion);
MaterialTable Materials(const Theme& theme);

void Feet(Canvas& c, const Pose& p);
void Arms(Canvas& c, const Pose& p);
void Body(Canvas& c, const Pose& p);
void Belly(Canvas& c, const Pose& p);
void Face(Canvas& c, const Pose& p, int pupil);
void Star(Canvas& c, float x, float y, float r, int material);

// What one line adds to the shared body: parts behind it (tails, wings,
// ears) and in front of it (crests, patterns). The ghost line also has a
// body of its own.
using Part = void (*)(Canvas&, const Pose&);
struct LineParts {
    Part back, front;
};
const LineParts& PartsOf(int line);
void GhostBody(Canvas& c, const Pose& p);

}  // namespace artgen::creature
