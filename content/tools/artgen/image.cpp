/*
 * Implements the picture as one row-major array of colours. At and Set do the bounds checks, and
 * the other drawing operations go through them, so shapes that hang over an edge are simply
 * cropped.
 */
#include "image.h"

namespace artgen {

// Sizes must not be negative, since they are converted to size_t before the multiplication.
Image::Image(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), fill) {}

Color Image::At(int x, int y) const {
    return Contains(x, y) ? pixels_[size_t(y) * size_t(width_) + size_t(x)] : kClear;
}

void Image::Set(int x, int y, Color c) {
    if (Contains(x, y)) pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
}

void Image::Over(int x, int y, Color c) {
    if (!Contains(x, y) || c.a == 0) return;
    Color d = At(x, y);
    if (c.a == 255 || d.a == 0) {
        Set(x, y, c);
        return;
    }
    // Integer "over" so the result never depends on floating-point rounding.
    int sa = c.a, da = d.a * (255 - sa) / 255, oa = sa + da;
    // Channels are averages weighted by alpha. Red at alpha 128 over opaque blue gives da 127 and
    // oa 255, so red becomes 128 and blue 127. The early returns guarantee sa is at least 1, so oa
    // is never zero.
    auto ch = [&](int s, int t) { return uint8_t((s * sa + t * da) / oa); };
    Set(x, y, Color{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), uint8_t(oa)});
}

void Image::FillRect(int x0, int y0, int w, int h, Color c) {
    // Replaces pixels, alpha included, instead of blending; a clear colour therefore erases.
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) Set(x, y, c);
}

void Image::Blit(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy)
        for (int sx = 0; sx < src.width_; ++sx) Over(x + sx, y + sy, src.At(sx, sy));
}

Image Image::Scaled(int factor) const {
    Image out(width_ * factor, height_ * factor);
    // Factor 0 yields an empty picture, and the loops never reach the division.
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x) out.Set(x, y, At(x / factor, y / factor));
    return out;
}

Image Image::MirroredX() const {
    Image out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.Set(width_ - 1 - x, y, At(x, y));
    return out;
}

}  // namespace artgen
