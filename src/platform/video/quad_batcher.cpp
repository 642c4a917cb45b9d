#include "platform/video/quad_batcher.h"

#include <algorithm>

namespace engine {
namespace {

Rect BoundsOf(const Quad& q) {
    float x0 = q.p[0].x, y0 = q.p[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : q.p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // A pixel's width of margin: a quad edge's pixels belong to whichever quad covers their
    // centre, so bounds that only touch may still share a row of pixels after rounding.
    return {x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}

// Quads the backend draws in one call: the same texture, or its silhouette, or flat colour.
bool SameLook(TextureId texture, bool silhouette, const DrawQuad& q) {
    return texture == q.texture && (q.texture == kNoTexture || silhouette == q.silhouette);
}

}  // namespace

bool QuadBatcher::Covers(const Group& group, const Rect& bounds) const {
    if (!Overlap(group.bounds, bounds)) return false;
    if (group.quads.size() > kSearchedQuads) return true;
    return std::any_of(group.quads.begin(), group.quads.end(),
                       [&](size_t i) { return Overlap(bounds_[i], bounds); });
}

void QuadBatcher::Add(const DrawQuad& quad) {
    const Rect bounds = BoundsOf(quad.corners);
    const size_t index = quads_.size();
    quads_.push_back(quad);
    bounds_.push_back(bounds);
    // Back from the newest group: the first of the same look takes the quad, unless a group
    // drawn after it (and so, for the quad, before it) overlaps.
    const size_t oldest = groups_.size() > kLookBack ? groups_.size() - kLookBack : 0;
    for (size_t g = groups_.size(); g-- > oldest;) {
        Group& group = groups_[g];
        if (SameLook(group.texture, group.silhouette, quad)) {
            group.quads.push_back(index);
            group.bounds = Union(group.bounds, bounds);
            return;
        }
        if (Covers(group, bounds)) break;
    }
    groups_.push_back({quad.texture, quad.silhouette, bounds, {index}});
}

void QuadBatcher::Flush(VideoBackend& backend) {
    for (const Group& group : groups_) {
        for (size_t i : group.quads) backend.Draw(quads_[i]);
    }
    quads_.clear();
    bounds_.clear();
    groups_.clear();
}

}  // namespace engine
