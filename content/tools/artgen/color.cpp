/*
 * Blends colours channel by channel and derives from one base colour the ramp and outline tones.
 */
#include "color.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {
uint8_t Lerp(uint8_t a, uint8_t b, float t) {
    // Going through float allows a step down when b is below a; 0 to 255 at t 0.38 gives 96.9,
    // stored as 97.
    float v = float(a) + (float(b) - float(a)) * t;
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}
constexpr Color kShadowTint = Hex(0x2b2459);
constexpr Color kLightTint = Hex(0xfff4cf);
}  // namespace

Color Mix(Color a, Color b, float t) {
    return Color{Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Color WithAlpha(Color c, uint8_t alpha) {
    c.a = alpha;
    return c;
}

Color Ramp::Tone(int tone) const {
    switch (tone) {
        case 0:
            return shade;
        case 1:
            return base;
        case 2:
            return light;
        default:
            return shine;
    }
}

Ramp MakeRamp(Color base) {
    // Alpha is mixed too, and the tints are opaque: a base with alpha 100 gets a shade with alpha
    // 159.
    return Ramp{Mix(base, kShadowTint, 0.38f), base, Mix(base, kLightTint, 0.32f),
                Mix(base, kWhite, 0.72f)};
}

Color OutlineOf(Color base) {
    return Mix(base, kInk, 0.78f);
}

}  // namespace artgen
