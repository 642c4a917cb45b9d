/*
 * Follows the stream of backend calls to work out where each batch ends, and passes every call on
 * to the wrapped backend. BeginFrame clears the running counts, Draw adds to them using the
 * texture and clip state left by earlier calls, and EndFrame stores them as one finished frame.
 * Summary reads the stored frames back, and ClippedArea gives Draw the visible part of each quad.
 */
#include "platform/video/draw_counter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

DrawCounter::DrawCounter(std::unique_ptr<VideoBackend> inner, const WindowOptions& options)
    : inner_(std::move(inner)), width_(options.logicalWidth), height_(options.logicalHeight) {}

TextureId DrawCounter::CreateTexture(int width, int height, const uint32_t* rgba) {
    return inner_->CreateTexture(width, height, rgba);
}

void DrawCounter::UpdateTexture(TextureId id, int width, int height, const uint32_t* rgba) {
    // The SDL backend sends what it holds first when the texture being updated is in use.
    if (id == lastTexture_) batchOpen_ = false;
    inner_->UpdateTexture(id, width, height, rgba);
}

void DrawCounter::UpdateTextureRegion(TextureId id, int x, int y, int width, int height,
                                      const uint32_t* rgba) {
    if (id == lastTexture_) batchOpen_ = false;
    inner_->UpdateTextureRegion(id, x, y, width, height, rgba);
}

void DrawCounter::DestroyTexture(TextureId id) {
    // Ends the batch along with its texture, so a later quad under the same id counts as a new
    // draw call.
    if (id == lastTexture_) batchOpen_ = false;
    inner_->DestroyTexture(id);
}

void DrawCounter::BeginFrame(Color clear) {
    frame_ = {};
    clipped_ = false;
    batchOpen_ = false;
    // lastTexture_ still holds the previous frame's value; clearing this flag keeps the first quad
    // from being compared with it and counted as a switch.
    anyQuad_ = false;
    inner_->BeginFrame(clear);
}

void DrawCounter::SetClip(const Rect& clip) {
    // An empty rectangle lifts the clip; it doesn't hide everything.
    clipped_ = !clip.Empty();
    clip_ = clip;
    batchOpen_ = false;
    inner_->SetClip(clip);
}

void DrawCounter::Draw(const DrawQuad& quad) {
    ++frame_.quads;
    // The silhouette flag matters only for textured quads, and a change of it counts as a texture
    // switch.
    const bool sameTexture = anyQuad_ && quad.texture == lastTexture_ &&
                             (quad.texture == kNoTexture || quad.silhouette == lastSilhouette_);
    if (anyQuad_ && !sameTexture) ++frame_.textureSwitches;
    // Textures A, A, B, A give 3 draw calls and 2 switches. A SetClip between the first two adds a
    // draw call but no switch, because it closes the batch and leaves the texture the same.
    if (!batchOpen_ || !sameTexture) ++frame_.drawCalls;
    batchOpen_ = true;
    anyQuad_ = true;
    lastTexture_ = quad.texture;
    lastSilhouette_ = quad.silhouette;
    Rect screen{0, 0, float(width_), float(height_)};
    if (clipped_) {
        const float x0 = std::max(screen.x, clip_.x), y0 = std::max(screen.y, clip_.y);
        const float x1 = std::min(screen.XMax(), clip_.XMax());
        const float y1 = std::min(screen.YMax(), clip_.YMax());
        // A clip wholly off screen becomes a rectangle of zero size, so its quads add no pixels.
        screen = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    frame_.blendedPixels += ClippedArea(quad.corners, screen);
    inner_->Draw(quad);
}

bool DrawCounter::EndFrame(const std::string& screenshotPath) {
    // Stored before forwarding, so the frame counts even when the inner backend reports failure.
    frames_.push_back(frame_);
    return inner_->EndFrame(screenshotPath);
}

void DrawCounter::PollEvents(std::vector<InputEvent>& events) {
    inner_->PollEvents(events);
}

std::string DrawCounter::Summary(size_t lastFrames) const {
    const size_t n = std::min(lastFrames, frames_.size());
    if (n == 0) return "draw stats: no frame was drawn";
    std::vector<double> calls, quads, switches, overdraw;
    for (size_t i = frames_.size() - n; i < frames_.size(); ++i) {
        calls.push_back(frames_[i].drawCalls);
        quads.push_back(frames_[i].quads);
        switches.push_back(frames_[i].textureSwitches);
        // 1 means the window's area was covered once; overlapping quads each add their area, so
        // the figure can exceed 1.
        overdraw.push_back(frames_[i].blendedPixels / WindowArea());
    }
    // Median, 99th percentile (the value 99 % of the frames do not exceed) and highest.
    auto figures = [](std::vector<double> v, const char* format) {
        std::sort(v.begin(), v.end());
        // The rank is rounded up and then made zero-based: 50 frames give ceil(49.5) - 1 = 49, the
        // highest value. For an even count, the median below is the upper of the two middle
        // values.
        const size_t p99 = std::min(v.size() - 1, size_t(std::ceil(v.size() * 0.99)) - 1);
        char text[64];
        std::snprintf(text, sizeof text, format, v[v.size() / 2], v[p99], v.back());
        return std::string(text);
    };
    return "draw stats over the last " + std::to_string(n) +
           " frames (median, p99, highest): draw calls " + figures(calls, "%.0f, %.0f, %.0f") +
           "; quads " + figures(quads, "%.0f, %.0f, %.0f") + "; texture switches " +
           figures(switches, "%.0f, %.0f, %.0f") + "; overdraw " +
           figures(overdraw, "%.2f, %.2f, %.2f");
}

double ClippedArea(const Quad& quad, const Rect& within) {
    std::vector<Vec2> poly(quad.p, quad.p + 4);
    std::vector<Vec2> next;
    // Each edge of the rectangle: keep the side where inside(p) >= 0.
    const auto clip = [&](auto inside) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            const float da = inside(a), db = inside(b);
            if (da >= 0) next.push_back(a);
            // The ends lie on different sides, so da - db can't be zero. For a left edge at 0 and
            // an edge from x = -10 to x = 30, the fraction is -10 / -40 = 0.25, which lands on x =
            // 0.
            if ((da >= 0) != (db >= 0)) next.push_back(a + (b - a) * (da / (da - db)));
        }
        poly.swap(next);
    };
    clip([&](Vec2 p) { return p.x - within.x; });
    clip([&](Vec2 p) { return within.XMax() - p.x; });
    clip([&](Vec2 p) { return p.y - within.y; });
    clip([&](Vec2 p) { return within.YMax() - p.y; });
    double twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    // The sum's sign depends on the direction of the corners, so a mirrored quad needs the
    // absolute value. A polygon clipped away entirely gives 0.
    return std::fabs(twice) / 2;
}

}  // namespace engine
