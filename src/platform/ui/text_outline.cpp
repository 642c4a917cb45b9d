#include "platform/ui/text_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/ui/fonts.h"

namespace engine {
namespace {

uint32_t Byte(float v) {
    return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace

void AddTextOutline(TextBitmap& bitmap, float width, Color color) {
    const int w = bitmap.width, h = bitmap.height;
    if (!(width > 0) || !(color.a > 0) || w <= 0 || h <= 0) return;
    // The ink's alpha inside a border of zeros wide enough for every shifted read.
    const int border = int(std::ceil(width)) + 1;
    const int iw = w + 2 * border;
    std::vector<float> ink(size_t(iw) * size_t(h + 2 * border), 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            ink[size_t(y + border) * iw + size_t(x + border)] =
                float(bitmap.pixels[size_t(y) * w + size_t(x)] >> 24) / 255;
        }
    }
    // What each pixel lets through of the background under the eight copies.
    std::vector<float> through(size_t(w) * size_t(h), 1.0f);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            // The copy moved by (dx, dy) * width covers pixel p with the ink at p - shift.
            const float sx = -float(dx) * width, sy = -float(dy) * width;
            const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
            const float fx = sx - float(ix), fy = sy - float(iy);
            const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy,
                        w11 = fx * fy;
            for (int y = 0; y < h; ++y) {
                const float* top = &ink[size_t(y + iy + border) * iw + size_t(ix + border)];
                const float* below = top + iw;
                float* out = &through[size_t(y) * w];
                for (int x = 0; x < w; ++x) {
                    const float seen =
                        w00 * top[x] + w10 * top[x + 1] + w01 * below[x] + w11 * below[x + 1];
                    out[x] *= 1 - color.a * seen;
                }
            }
        }
    }
    // The glyphs over the ring, straight alpha.
    for (size_t i = 0; i < through.size(); ++i) {
        const uint32_t p = bitmap.pixels[i];
        const float textAlpha = float(p >> 24) / 255;
        const float ring = (1 - through[i]) * (1 - textAlpha);
        const float alpha = textAlpha + ring;
        if (alpha <= 0) {
            bitmap.pixels[i] = 0;
            continue;
        }
        auto mix = [&](uint32_t text, float outline) {
            return Byte((float(text) / 255 * textAlpha + outline * ring) / alpha);
        };
        bitmap.pixels[i] = mix(p & 0xff, color.r) | mix((p >> 8) & 0xff, color.g) << 8 |
                           mix((p >> 16) & 0xff, color.b) << 16 | Byte(alpha) << 24;
    }
}

}  // namespace engine
