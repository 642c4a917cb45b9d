#pragma once
// An RGBA picture in memory, top row first.

#include <string>
#include <vector>

#include "color.h"

namespace artgen {

class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = kClear);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Color At(int x, int y) const;      // clear outside the picture
    void Set(int x, int y, Color c);   // ignored outside the picture
    void Over(int x, int y, Color c);  // alpha-composite c on top
    void FillRect(int x0, int y0, int w, int h, Color c);
    // Copies src with its top-left corner at (x, y), compositing over what is there.
    void Blit(const Image& src, int x, int y);
    Image Scaled(int factor) const;  // nearest neighbour
    Image MirroredX() const;
    const std::vector<Color>& Pixels() const { return pixels_; }

    // Writes an 8-bit RGBA PNG; returns false when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<Color> pixels_;
};

}  // namespace artgen
