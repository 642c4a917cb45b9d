/*
 * Paints explosion, particle and aura textures pixel by pixel into images, without the canvas and
 * materials used for the figures. Random details come from generators seeded with a constant plus
 * the stage, so the variation does not depend on the time of the run. WriteEffects() stores the
 * single pictures and then builds the aura, whose sheet and animation set must agree on the frame
 * names.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/rng.h"

namespace artgen {

namespace {

// Tests the middle of each pixel, hence the + 0.5, so a disc centred on 16 in a 32 pixel image
// comes out symmetric. The loops reach one pixel further than the radius because int() cuts off
// fractions.
void Disc(Image& img, float cx, float cy, float r, Color c) {
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r) img.Set(x, y, c);
        }
}

// Shards flying out of a bright core; light colours so the emitter can tint.
Image Break(int stage) {
    Image img(32, 32);
    tools::Rng rng(0xb4eaULL + uint64_t(stage));
    int shards = 6 + stage * 3;
    float reach = 8.0f + float(stage) * 2.0f;
    for (int i = 0; i < shards; ++i) {
        // The shards are spread evenly and then turned by up to 0.4 radians. Even the 15 shards of
        // stage 3 are about 0.42 apart, so neighbours keep their order. Angle, distance and size
        // draw from the generator in this sequence; an added draw would change the shards after
        // it.
        float a = float(i) / float(shards) * 6.2832f + float(rng.Unit()) * 0.4f;
        float d = reach * (0.7f + 0.3f * float(rng.Unit()));
        int x = int(16 + std::cos(a) * d), y = int(16 + std::sin(a) * d);
        int s = 1 + int(rng.Next() % 2) + (stage >= 2 ? 1 : 0);
        Color c = i % 3 == 0 ? Hex(0xffe9a8) : kWhite;
        img.FillRect(x - s / 2, y - s / 2, s, s, c);
    }
    // The core comes after the shards so that it covers those that start close to the centre.
    Disc(img, 16, 16, 3.0f + float(stage), Hex(0xfff6d8));
    Disc(img, 16, 16, 1.5f + float(stage) * 0.6f, kWhite);
    return img;
}

// A fireball with a smoky rim.
Image Bomb(int stage) {
    Image img(32, 32);
    tools::Rng rng(0xb0b0ULL + uint64_t(stage));
    float r = 9.0f + float(stage) * 1.8f;
    // Steps of 0.62 radians bring ten puffs almost once around the circle. The 16 puffs of stage 3
    // go past a full turn and thicken part of the rim.
    for (int i = 0; i < 10 + stage * 2; ++i) {
        float a = float(i) * 0.62f, d = r * 0.75f;
        Disc(img, 16 + std::cos(a) * d, 16 + std::sin(a) * d, r * 0.38f, Hex(0x5a4a5a, 220));
    }
    // The discs get smaller and brighter while their centres move up from y = 16 to y = 13, which
    // puts the hottest spot above the middle. Largest first, or the inner ones would be hidden.
    Disc(img, 16, 16, r * 0.8f, Hex(0xe8442e));
    Disc(img, 16, 15, r * 0.6f, Hex(0xff9a2e));
    Disc(img, 16, 14, r * 0.38f, Hex(0xffe05a));
    Disc(img, 15, 13, r * 0.16f, kWhite);
    for (int i = 0; i < 4 + stage * 2; ++i) {
        int x = rng.Int(2, 29);  // one draw per statement: argument order is unspecified
        int y = rng.Int(2, 29);
        img.Set(x, y, Hex(0xffd23f));
    }
    return img;
}

Image SoftDot() {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
            float d = std::sqrt(dx * dx + dy * dy) / 8.0f;
            // Squaring the falloff makes the edge soft: halfway out, a = 0.5 gives an alpha of 64
            // and not 128. The clamp holds the corners, which are further out than 8 pixels, at
            // zero.
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            img.Set(x, y, WithAlpha(kWhite, uint8_t(std::lround(a * a * 255.0f))));
        }
    return img;
}

Image Square() {
    Image img(4, 4, kWhite);
    return img;
}

Image Coin() {
    Image img(8, 8);
    Disc(img, 4, 4, 4, Hex(0xd8dce8));
    Disc(img, 4, 4, 2.6f, kWhite);
    img.Set(2, 2, kWhite);
    return img;
}

Image Spark() {
    Image img(8, 8);
    for (int i = 0; i < 8; ++i) {
        // The arms cross at pixel (3, 3) and fade at both ends; the four half-clear pixels set
        // afterwards round off the crossing.
        img.Set(i, 3, i == 0 || i == 7 ? WithAlpha(kWhite, 120) : kWhite);
        img.Set(3, i, i == 0 || i == 7 ? WithAlpha(kWhite, 120) : kWhite);
    }
    img.Set(2, 2, WithAlpha(kWhite, 150));
    img.Set(4, 4, WithAlpha(kWhite, 150));
    img.Set(2, 4, WithAlpha(kWhite, 150));
    img.Set(4, 2, WithAlpha(kWhite, 150));
    return img;
}

// A glowing ring with sparks that turn a little each frame.
Image Aura(int frame) {
    Image img(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            float dx = float(x) - 23.5f, dy = float(y) - 23.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            // The ring is strongest 18 pixels from the centre and falls to zero at 13 and 23. The
            // faint inner glow starts at 0.25 in the centre and ends at 20, so taking the larger
            // of the two leaves no gap between them.
            float ring = 1.0f - std::abs(d - 18.0f) / 5.0f;
            float inner = std::clamp(1.0f - d / 20.0f, 0.0f, 1.0f) * 0.25f;
            float a = std::max(ring, inner);
            if (a <= 0) continue;
            // Quantised alpha keeps the glow in crisp steps.
            int step = std::clamp(int(a * 4.0f), 0, 3);
            // For example a = 0.6 gives step 2 and alpha 150. The clamp on step matters at the top
            // end, where a = 1 would give index 4, one past this table.
            const uint8_t alpha[4] = {40, 90, 150, 210};
            img.Set(x, y,
                    WithAlpha(Mix(Hex(0xffd23f), Hex(0xff5a2e), std::clamp(d / 24.0f, 0.0f, 1.0f)),
                              alpha[step]));
        }
    for (int i = 0; i < 6; ++i) {
        // The six sparks are 60 degrees apart and turn about 15 degrees per frame. Four frames
        // make almost exactly one gap, so going from the last frame back to the first looks like
        // one more step.
        float a = float(i) * 1.0472f + float(frame) * 0.26f;
        int x = int(23.5f + std::cos(a) * 18.0f), y = int(23.5f + std::sin(a) * 18.0f);
        img.FillRect(x - 1, y - 1, 2, 2, Hex(0xfff6c0));
    }
    return img;
}

}  // namespace

void WriteEffects(Assets& assets) {
    for (int n = 0; n < 4; ++n) {
        assets.Picture("LoadedTexture/explosion" + std::to_string(n), Break(n));
        // The stage is appended to "explosion1", which gives explosion10 to explosion13; these
        // don't collide with explosion0 to explosion3 from the line above.
        assets.Picture("LoadedTexture/explosion1" + std::to_string(n), Bomb(n));
    }
    assets.Picture("Particle/square", Square());
    assets.Picture("Particle/coin", Coin());
    assets.Picture("Particle/dot", SoftDot());
    assets.Picture("Particle/spark", Spark());
    std::vector<Frame> frames;
    std::vector<std::string> refs;
    for (int f = 0; f < 4; ++f) {
        frames.push_back({std::to_string(f), Aura(f)});
        // The reference is the sheet's path, "#" and the frame name, so it has to match both the
        // name pushed above and the path given to Sheet() below.
        refs.push_back("Effect/aura#" + std::to_string(f));
    }
    assets.Sheet("Effect/aura", frames);
    assets.AnimationSet("Aura", 8, {{0.0, refs}});
}

}  // namespace artgen
