#pragma once
// Colours and the small colour arithmetic the art is built from.

#include <cstdint>

namespace artgen {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color&) const = default;
};

constexpr Color Hex(uint32_t rgb, uint8_t alpha = 255) {
    return Color{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
}

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kWhite = Hex(0xffffff);
constexpr Color kInk = Hex(0x1c1226);  // the shared darkest outline tone

// Linear mix of two colours, t = 0 gives a, t = 1 gives b.
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, uint8_t alpha);

// Four tones of one material, darkest first, with the hue shifted towards
// cool in the shadows and warm in the lights so ramps do not look muddy.
struct Ramp {
    Color shade, base, light, shine;
    Color Tone(int tone) const;  // 0 shade .. 3 shine
};
Ramp MakeRamp(Color base);
Color OutlineOf(Color base);

}  // namespace artgen
