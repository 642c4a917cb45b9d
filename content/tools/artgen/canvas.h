#pragma once
// A drawing surface of material labels. Shapes paint a material and a light
// tone (from their own curvature); Render turns labels into colours, adds the
// outline and so keeps every picture in the same pixel-art style.

#include <array>
#include <cstdint>
#include <vector>

#include "image.h"

namespace artgen {

struct Vec {
    float x, y;
};

// How a material is coloured: shaded materials use the four tones of their
// ramp, flat ones only the base colour.
struct Material {
    Ramp ramp{};
    bool shaded = true;
    bool outlined = true;  // gets the dark outline where it meets empty space
};

constexpr int kMaxMaterials = 16;
using MaterialTable = std::array<Material, kMaxMaterials>;

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int MaterialAt(int x, int y) const;
    int ToneAt(int x, int y) const;

    // Shapes take coordinates in pixels with (0, 0) the top-left corner of the
    // top-left pixel; a pixel is covered when its centre lies inside.
    void Ellipse(float cx, float cy, float rx, float ry, int material);
    void Triangle(Vec a, Vec b, Vec c, int material);
    void Rect(float x0, float y0, float x1, float y1, int material);
    void Line(Vec a, Vec b, float width, int material);
    void Pixel(int x, int y, int material, int tone = 1);
    void Erase(int x, int y) { Pixel(x, y, 0, 0); }

    // Mirrored twins: the shape and its reflection about the vertical centre.
    void EllipseSym(float cx, float cy, float rx, float ry, int material);
    void TriangleSym(Vec a, Vec b, Vec c, int material);
    void RectSym(float x0, float y0, float x1, float y1, int material);
    void LineSym(Vec a, Vec b, float width, int material);
    void PixelSym(int x, int y, int material, int tone = 1);

    // Limits later shapes to pixels whose current material is `only`
    // (-1 lifts the limit): used to paint bellies and stripes inside a body.
    void ClipTo(int only) { clip_ = only; }

    Image Render(const MaterialTable& materials, Color outline) const;

private:
    void Paint(int x, int y, int material, int tone);
    Vec Mirror(Vec v) const { return Vec{float(width_) - v.x, v.y}; }

    int width_, height_;
    int clip_ = -1;
    std::vector<int8_t> material_, tone_;
};

}  // namespace artgen
