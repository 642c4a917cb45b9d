/*
 * Turns geometric shapes into per-pixel labels and, at the end, into an image. Filled shapes scan
 * their bounding box, test pixel centres and hand each hit to Paint, which alone writes the
 * material and tone arrays. A later shape overwrites an earlier one, so call order is layering
 * order. Tones come from a pixel's place within its own shape, and colours enter only in Render,
 * which reads the finished arrays.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Light comes from the upper left; v runs from -1 (away) to 1 (towards it).
int ToneFor(float nx, float ny) {
    // The cuts are uneven around the middle: straight above the centre at ny -0.5, v is 0.45 and
    // the pixel is light, while at ny 0.5, v is -0.45 and it stays base.
    float v = -0.35f * nx - 0.9f * ny;
    if (v > 0.42f) return 2;
    if (v > -0.48f) return 1;
    return 0;
}

// Twice the signed area of triangle a, b, p; the sign tells on which side of the line through a
// and b the point lies.
float Cross(Vec a, Vec b, Vec p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      material_(size_t(width) * size_t(height), 0),
      tone_(size_t(width) * size_t(height), 1) {}

// Off-canvas positions read as empty, so Render can probe neighbours past the border without its
// own checks.
int Canvas::MaterialAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return material_[size_t(y) * size_t(width_) + size_t(x)];
}

int Canvas::ToneAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 1;
    return tone_[size_t(y) * size_t(width_) + size_t(x)];
}

void Canvas::Paint(int x, int y, int material, int tone) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    size_t i = size_t(y) * size_t(width_) + size_t(x);
    // The test looks at the label already stored, so an active clip holds back Erase as well.
    if (clip_ >= 0 && material_[i] != clip_) return;
    material_[i] = int8_t(material);
    tone_[i] = int8_t(tone);
}

void Canvas::Pixel(int x, int y, int material, int tone) {
    Paint(x, y, material, tone);
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, int material) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
    int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float nx = (float(x) + 0.5f - cx) / rx, ny = (float(y) + 0.5f - cy) / ry;
            if (nx * nx + ny * ny <= 1.0f) Paint(x, y, material, ToneFor(nx, ny));
        }
}

void Canvas::Triangle(Vec a, Vec b, Vec c, int material) {
    int x0 = int(std::floor(std::min({a.x, b.x, c.x}))),
        x1 = int(std::ceil(std::max({a.x, b.x, c.x})));
    int y0 = int(std::floor(std::min({a.y, b.y, c.y}))),
        y1 = int(std::ceil(std::max({a.y, b.y, c.y})));
    float area = Cross(a, b, c);
    // Corners on one line enclose nothing, and the weights below would divide by zero.
    if (area == 0) return;
    float cx = (a.x + b.x + c.x) / 3, cy = (a.y + b.y + c.y) / 3;
    float hx = std::max(1.0f, float(x1 - x0) / 2), hy = std::max(1.0f, float(y1 - y0) / 2);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Vec p{float(x) + 0.5f, float(y) + 0.5f};
            // Dividing by the signed area makes all three weights non-negative inside for either
            // winding, so corners may come in any order.
            float w0 = Cross(a, b, p) / area, w1 = Cross(b, c, p) / area,
                  w2 = Cross(c, a, p) / area;
            if (w0 >= 0 && w1 >= 0 && w2 >= 0)
                Paint(x, y, material, ToneFor((p.x - cx) / hx, (p.y - cy) / hy));
        }
}

void Canvas::Rect(float x0, float y0, float x1, float y1, int material) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float hx = std::max(1.0f, (x1 - x0) / 2), hy = std::max(1.0f, (y1 - y0) / 2);
    for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y)
        for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x) {
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // With a height of 4, the rows at mid-width have ny -0.75, -0.25, 0.25 and 0.75, which
            // gives light, base, base, shade. The 0.8 weakens the sideways part of the light.
            if (px >= x0 && px <= x1 && py >= y0 && py <= y1)
                Paint(x, y, material, ToneFor((px - cx) / hx * 0.8f, (py - cy) / hy));
        }
}

void Canvas::Line(Vec a, Vec b, float width, int material) {
    float len = std::hypot(b.x - a.x, b.y - a.y);
    // Three samples per pixel of length leave no gaps in thin lines, and the minimum of 1 lets a
    // zero-length line still paint its point. Wider lines are stamped as discs that each carry
    // their own shading, the last stamp winning.
    int steps = std::max(1, int(std::ceil(len * 3)));
    float r = width / 2;
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / float(steps);
        float px = a.x + (b.x - a.x) * t, py = a.y + (b.y - a.y) * t;
        if (r <= 0.5f) {
            Paint(int(std::floor(px)), int(std::floor(py)), material, 1);
        } else {
            Ellipse(px, py, r, r, material);
        }
    }
}

void Canvas::EllipseSym(float cx, float cy, float rx, float ry, int material) {
    Ellipse(cx, cy, rx, ry, material);
    // The twin is a fresh shape, not a copy of pixels, so its light also comes from the upper
    // left.
    Ellipse(float(width_) - cx, cy, rx, ry, material);
}

void Canvas::TriangleSym(Vec a, Vec b, Vec c, int material) {
    Triangle(a, b, c, material);
    Triangle(Mirror(a), Mirror(c), Mirror(b), material);
}

void Canvas::RectSym(float x0, float y0, float x1, float y1, int material) {
    Rect(x0, y0, x1, y1, material);
    // The edges swap roles when mirrored; without the swap x0 would exceed x1 and the loop in Rect
    // would paint nothing.
    Rect(float(width_) - x1, y0, float(width_) - x0, y1, material);
}

void Canvas::LineSym(Vec a, Vec b, float width, int material) {
    Line(a, b, width, material);
    Line(Mirror(a), Mirror(b), width, material);
}

void Canvas::PixelSym(int x, int y, int material, int tone) {
    Paint(x, y, material, tone);
    // Pixel indices mirror about width - 1, unlike the edge coordinates in Mirror: on a canvas 32
    // wide, 15 pairs with 16.
    Paint(width_ - 1 - x, y, material, tone);
}

Image Canvas::Render(const MaterialTable& materials, Color outline) const {
    Image out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            int m = MaterialAt(x, y);
            if (m > 0) {
                const Material& mat = materials[size_t(m)];
                out.Set(x, y, mat.shaded ? mat.ramp.Tone(ToneAt(x, y)) : mat.ramp.base);
                continue;
            }
            // The outline goes into empty pixels around a shape, so a shape touching the canvas
            // border has none on that side. Only the four direct neighbours count, which leaves
            // diagonal corners open.
            const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                int n = MaterialAt(x + dx[k], y + dy[k]);
                if (n > 0 && materials[size_t(n)].outlined) {
                    out.Set(x, y, outline);
                    break;
                }
            }
        }
    return out;
}

}  // namespace artgen
