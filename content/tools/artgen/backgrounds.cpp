#include "backgrounds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/rng.h"
#include "themes.h"

namespace artgen {

namespace {

constexpr int kWidth = 108, kHeight = 192;

// Ordered 4x4 dither threshold in [0, 1).
float Bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (float(m[y & 3][x & 3]) + 0.5f) / 16.0f;
}

// Vertical gradient in a few flat bands with short dithered seams. Five
// bands put the middle of the picture inside a band, so the first stages,
// which zoom far into the centre, see a calm flat sky rather than a seam.
void Sky(Image& img, Color top, Color bottom, int y0, int y1) {
    constexpr int kBands = 5;
    for (int y = y0; y < y1; ++y) {
        float t = float(y - y0) / float(std::max(1, y1 - y0 - 1)) * float(kBands - 1);
        for (int x = 0; x < kWidth; ++x) {
            int band = std::min(kBands - 1, int(t + (Bayer(x, y) - 0.5f) * 0.3f + 0.5f));
            img.Set(x, y, Mix(top, bottom, float(std::max(0, band)) / float(kBands - 1)));
        }
    }
}

// A ridge line made of a few seeded sines; everything below it is filled.
void Ridge(Image& img, tools::Rng& rng, float baseY, float amp, Color c, float roughness = 1.0f) {
    float p1 = float(rng.Unit()) * 6.28f, p2 = float(rng.Unit()) * 6.28f,
          p3 = float(rng.Unit()) * 6.28f;
    for (int x = 0; x < kWidth; ++x) {
        float fx = float(x) / float(kWidth) * 6.28f;
        float h = std::sin(fx * 1.0f + p1) * 0.5f + std::sin(fx * 2.3f + p2) * 0.3f * roughness +
                  std::sin(fx * 5.1f + p3) * 0.2f * roughness;
        int top = int(baseY - h * amp);
        for (int y = std::max(0, top); y < kHeight; ++y) img.Set(x, y, c);
        // A lighter lip on the ridge.
        img.Set(x, top, Mix(c, kWhite, 0.12f));
    }
}

// The part of a background the first stage shows: the camera zooms 8 times into the centre.
bool InClosestView(int x, int y) {
    constexpr int kZoom = 8;
    return std::abs(2 * x + 1 - kWidth) <= kWidth / kZoom + 2 &&
           std::abs(2 * y + 1 - kHeight) <= kHeight / kZoom + 2;
}

void Dots(Image& img, tools::Rng& rng, int count, Color c, int y0, int y1, bool plus = false) {
    for (int i = 0; i < count; ++i) {
        int x = rng.Int(1, kWidth - 2), y = rng.Int(y0, y1);
        img.Over(x, y, c);
        if (plus && rng.Chance(0.35)) {
            Color dim = WithAlpha(c, 140);
            img.Over(x - 1, y, dim);
            img.Over(x + 1, y, dim);
            img.Over(x, y - 1, dim);
            img.Over(x, y + 1, dim);
        }
    }
}

void Disc(Image& img, float cx, float cy, float r, Color c) {
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r) img.Over(x, y, c);
        }
}

void Cloud(Image& img, float cx, float cy, float s, Color c) {
    Disc(img, cx - 5 * s, cy + 1 * s, 4 * s, c);
    Disc(img, cx + 5 * s, cy + 1 * s, 4 * s, c);
    Disc(img, cx, cy - 1 * s, 5 * s, c);
    for (int x = int(cx - 9 * s); x < int(cx + 9 * s); ++x)
        for (int y = int(cy); y < int(cy + 5 * s); ++y) img.Over(x, y, c);
}

void Bolt(Image& img, int x, int y, int len, Color c) {
    for (int i = 0; i < len; ++i) {
        int dx = (i / 4) % 2 == 0 ? i % 4 : 3 - i % 4;
        img.Set(x + dx - (i / 8) * 2, y + i, c);
    }
}

Image Draw(int theme) {
    const Theme& t = Themes()[size_t(theme)];
    tools::Rng rng(0x5eed0000ULL + uint64_t(theme) * 7919ULL);
    Image img(kWidth, kHeight);
    Sky(img, t.skyTop, t.skyBottom, 0, kHeight);
    Color far = Mix(t.skyBottom, t.ground, 0.45f), near = t.ground;
    switch (theme) {
        case 0:  // meadow: clouds, rolling hills, flowers
            Cloud(img, 24, 30, 1.2f, WithAlpha(kWhite, 170));
            Cloud(img, 84, 52, 0.9f, WithAlpha(kWhite, 140));
            Ridge(img, rng, 140, 10, far, 0.4f);
            Ridge(img, rng, 162, 8, near, 0.3f);
            Dots(img, rng, 40, Hex(0xffd1e4), 150, 190);
            Dots(img, rng, 25, Hex(0xfff3a0), 150, 190);
            break;
        case 1:  // volcano: embers over dark ridges and a lava glow
            Ridge(img, rng, 130, 22, far, 1.0f);
            Ridge(img, rng, 165, 10, near, 1.0f);
            for (int x = 0; x < kWidth; ++x)
                for (int y = 184; y < kHeight; ++y)
                    img.Set(x, y, Mix(Hex(0xff7a2a), Hex(0xffd23f), Bayer(x, y)));
            Dots(img, rng, 60, Hex(0xffb347), 10, 180, true);
            break;
        case 2:  // deep water: light shafts, bubbles, seaweed
            for (int i = 0; i < 4; ++i) {
                int x0 = 10 + i * 28;
                for (int y = 0; y < 150; ++y)
                    for (int x = x0 + y / 6; x < x0 + y / 6 + 6; ++x)
                        img.Over(x, y, WithAlpha(kWhite, 18));
            }
            Ridge(img, rng, 175, 6, near, 0.6f);
            for (int i = 0; i < 8; ++i) {
                int x = rng.Int(4, kWidth - 5), h = rng.Int(12, 28);
                for (int y = 0; y < h; ++y)
                    img.Set(x + int(std::sin(float(y) * 0.5f) * 1.5f), 185 - y, Hex(0x2f9e7a));
            }
            Dots(img, rng, 35, WithAlpha(Hex(0xc4ecff), 200), 5, 170, true);
            break;
        case 3:  // storm: clouds and lightning
            Cloud(img, 20, 24, 1.4f, WithAlpha(Hex(0x6a6a9a), 200));
            Cloud(img, 82, 40, 1.2f, WithAlpha(Hex(0x7070a6), 180));
            Bolt(img, 78, 52, 36, Hex(0xfff04a));
            Bolt(img, 22, 40, 24, Hex(0xfff6c6));
            Ridge(img, rng, 168, 8, near, 0.8f);
            Dots(img, rng, 20, Hex(0x9ad8ff), 0, 150);
            break;
        case 4:  // haunted night: moon, stars, hills of tombs
            Disc(img, 80, 30, 11, Hex(0xf4ecff));
            Disc(img, 84, 27, 10, WithAlpha(t.skyTop, 255));
            Dots(img, rng, 50, Hex(0xd8c8ff), 0, 130, true);
            Ridge(img, rng, 165, 8, near, 0.5f);
            for (int i = 0; i < 5; ++i) {
                int x = 8 + i * 22, y = 160 + rng.Int(0, 6);
                for (int yy = y; yy < y + 10; ++yy)
                    for (int xx = x; xx < x + 7; ++xx) img.Set(xx, yy, Mix(near, kWhite, 0.1f));
                img.Set(x, y, t.skyBottom);
                img.Set(x + 6, y, t.skyBottom);
            }
            break;
        case 5:  // canyon: layered mesas in warm bands
            Disc(img, 30, 36, 9, Hex(0xfff2c0));
            Ridge(img, rng, 120, 16, Mix(far, t.skyBottom, 0.3f), 1.4f);
            Ridge(img, rng, 145, 12, far, 1.4f);
            Ridge(img, rng, 172, 8, near, 1.0f);
            break;
        case 6:  // ice fields: snowfall and jagged peaks
            Ridge(img, rng, 130, 20, far, 1.6f);
            Ridge(img, rng, 166, 8, near, 0.6f);
            Dots(img, rng, 70, kWhite, 0, 190, true);
            break;
        case 7:  // flower garden: petals and a hedge of blossoms
            Cloud(img, 70, 28, 1.1f, WithAlpha(kWhite, 150));
            Ridge(img, rng, 158, 8, far, 0.4f);
            Ridge(img, rng, 174, 5, near, 0.4f);
            Dots(img, rng, 60, Hex(0xff7fbf), 150, 190, true);
            Dots(img, rng, 30, Hex(0xffffff), 150, 190);
            Dots(img, rng, 30, WithAlpha(Hex(0xff9ad2), 220), 0, 140);
            break;
        case 8:  // workshop: panels, a pipe and blinking lights
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (x % 27 == 0 || y % 32 == 0) img.Over(x, y, WithAlpha(Hex(0x1e2532), 150));
            for (int x = 0; x < kWidth; ++x)
                for (int y = 150; y < 156; ++y)
                    img.Set(x, y, Mix(Hex(0x7a8aa0), Hex(0x4a5668), float(y - 150) / 5.0f));
            Ridge(img, rng, 176, 2, near, 0.1f);
            for (int i = 0; i < 12; ++i) {
                // One draw per statement: argument order is unspecified.
                int x = rng.Int(2, kWidth - 3);
                int y = rng.Int(4, 140);
                img.Set(x, y, i % 2 ? Hex(0xff4d6a) : Hex(0x8ff8ff));
            }
            break;
        default:  // space: stars, a ringed planet and a nebula haze
            for (int i = 0; i < 120; ++i) {
                int x = rng.Int(0, kWidth - 1), y = rng.Int(0, kHeight - 1);
                img.Over(x, y, WithAlpha(Hex(0xff80e0), 40));
            }
            Dots(img, rng, 90, Hex(0xfff6d0), 0, 191, true);
            Disc(img, 26, 150, 14, Hex(0x7a4ac8));
            Disc(img, 22, 146, 9, WithAlpha(Hex(0x9a6ae8), 200));
            for (int x = 4; x < 50; ++x) img.Set(x, 152 + (x - 26) / 6, Hex(0xffd45a));
            break;
    }
    // Faint motes everywhere but the centre the first stage zooms into (an eighth of the
    // picture each way): there one picture pixel covers a square of 50 screen pixels and a
    // lone mote reads as a stray block, not as texture.
    const Color mote = WithAlpha(Mix(t.skyBottom, kWhite, 0.5f), 70);
    for (int i = 0; i < 200; ++i) {
        int x = rng.Int(1, kWidth - 2), y = rng.Int(0, kHeight - 1);
        if (!InClosestView(x, y)) img.Over(x, y, mote);
    }
    // Keep the play area calm: a light veil lowers the contrast.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) img.Over(x, y, WithAlpha(t.skyBottom, 40));
    return img;
}

}  // namespace

void WriteBackgrounds(Assets& assets) {
    for (int theme = 0; theme < kLines; ++theme)
        assets.Picture("Background/" + std::to_string(theme + 1), Draw(theme));
}

}  // namespace artgen
