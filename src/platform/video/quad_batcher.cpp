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
    return {x0, y0, x1 - x0, y1 - y0};
}

// What of a quad's bounds its clip lets show.
Rect Visible(const Rect& bounds, const Rect& clip) {
    return clip.Empty() ? bounds : Rect::Intersect(bounds, clip);
}

// A pixel's width of margin: a quad edge's pixels belong to whichever quad covers their centre,
// so bounds that only touch may still share a row of pixels after rounding.
Rect WithMargin(const Rect& r) {
    return {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

bool Contains(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.XMax() >= inner.XMax() &&
           outer.YMax() >= inner.YMax();
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}

// Quads the backend draws in one call: the same texture, or its silhouette, or flat colour.
bool SameLook(TextureId texture, bool silhouette, const DrawQuad& q) {
    return texture == q.texture && (q.texture == kNoTexture || silhouette == q.silhouette);
}

// Corners in the order a rectangle drawn upright has them: bottom-left, bottom-right, top-right,
// top-left.
bool Upright(const Quad& q) {
    return q.p[0].y == q.p[1].y && q.p[2].y == q.p[3].y && q.p[0].x == q.p[3].x &&
           q.p[1].x == q.p[2].x && q.p[1].x > q.p[0].x && q.p[3].y > q.p[0].y;
}

// Moves an upright quad's edges to x0, x1 (left, right) and y0, y1 (bottom, top) inside its
// own, the source shrinking with them so every pixel left shows what it showed.
void Narrow(DrawQuad& q, float x0, float x1, float y0, float y1) {
    const float left = q.corners.p[0].x, right = q.corners.p[1].x;
    const float bottom = q.corners.p[0].y, top = q.corners.p[3].y;
    const float su = q.source.w / (right - left), sv = q.source.h / (top - bottom);
    // Source rows run down from the quad's top; a mirrored quad's columns run from its right.
    const float cutLeft = (x0 - left) * su, cutRight = (right - x1) * su;
    q.source.x += q.flipX ? cutRight : cutLeft;
    q.source.w -= cutLeft + cutRight;
    q.source.y += (top - y1) * sv;
    q.source.h -= (top - y1 + y0 - bottom) * sv;
    q.corners = {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

}  // namespace

// An entry for a piece of e's quad, in e's group.
QuadBatcher::Entry QuadBatcher::Piece(const Entry& e, const DrawQuad& piece) {
    return {piece, e.clip, WithMargin(Visible(BoundsOf(piece.corners), e.clip)), false, e.group};
}

bool QuadBatcher::Covers(const Group& group, const Rect& bounds) const {
    if (!Overlap(group.bounds, bounds)) return false;
    if (group.quads.size() > kSearchedQuads) return true;
    return std::any_of(group.quads.begin(), group.quads.end(), [&](size_t i) {
        return !entries_[i].dropped && Overlap(entries_[i].bounds, bounds);
    });
}

void QuadBatcher::HideUnder(const Rect& cover) {
    pieces_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.dropped) continue;
        const Rect shown = Visible(BoundsOf(e.quad.corners), e.clip);
        if (!Overlap(cover, shown)) continue;
        if (Contains(cover, shown)) {
            e.dropped = true;
            continue;
        }
        if (!Upright(e.quad.corners)) continue;
        // A cover across the whole of what shows takes one end of it off, or a band through
        // its middle: then the part beyond the band is drawn by a copy of its own.
        const Quad& c = e.quad.corners;
        float x0 = c.p[0].x, x1 = c.p[1].x, y0 = c.p[0].y, y1 = c.p[3].y;
        if (cover.x <= shown.x && cover.XMax() >= shown.XMax()) {
            if (cover.y <= shown.y) {
                y0 = std::max(y0, cover.YMax());
            } else if (cover.YMax() >= shown.YMax()) {
                y1 = std::min(y1, cover.y);
            } else {
                DrawQuad above = e.quad;
                Narrow(above, x0, x1, cover.YMax(), y1);
                pieces_.push_back({Piece(e, above), i});
                y1 = cover.y;
            }
        } else if (cover.y <= shown.y && cover.YMax() >= shown.YMax()) {
            if (cover.x <= shown.x) {
                x0 = std::max(x0, cover.XMax());
            } else if (cover.XMax() >= shown.XMax()) {
                x1 = std::min(x1, cover.x);
            } else {
                DrawQuad right = e.quad;
                Narrow(right, cover.XMax(), x1, y0, y1);
                pieces_.push_back({Piece(e, right), i});
                x1 = cover.x;
            }
        }
        if (x0 == c.p[0].x && x1 == c.p[1].x && y0 == c.p[0].y && y1 == c.p[3].y) continue;
        if (!(x1 > x0 && y1 > y0)) {
            e.dropped = true;
            continue;
        }
        Narrow(e.quad, x0, x1, y0, y1);
        e.bounds = WithMargin(Visible(BoundsOf(e.quad.corners), e.clip));
    }
    // A piece draws right after its quad, in its group: where the quad itself was drawn.
    for (auto& [piece, after] : pieces_) {
        std::vector<size_t>& quads = groups_[piece.group].quads;
        quads.insert(std::find(quads.begin(), quads.end(), after) + 1, entries_.size());
        entries_.push_back(std::move(piece));
    }
}

void QuadBatcher::Add(const DrawQuad& quad, const Rect& clip, bool opaque) {
    const Rect shown = Visible(BoundsOf(quad.corners), clip);
    if (shown.Empty()) return;  // clipped away
    if (opaque && Upright(quad.corners)) HideUnder(shown);
    const Rect bounds = WithMargin(shown);
    const size_t index = entries_.size();
    entries_.push_back({quad, clip, bounds, false, 0});
    // Back from the newest group: the first of the same look and clip takes the quad, unless a
    // group drawn after it (and so, for the quad, before it) overlaps.
    const size_t oldest = groups_.size() > kLookBack ? groups_.size() - kLookBack : 0;
    for (size_t g = groups_.size(); g-- > oldest;) {
        Group& group = groups_[g];
        if (SameLook(group.texture, group.silhouette, quad) && group.clip == clip) {
            entries_[index].group = g;
            group.quads.push_back(index);
            group.bounds = Union(group.bounds, bounds);
            return;
        }
        if (Covers(group, bounds)) break;
    }
    entries_[index].group = groups_.size();
    groups_.push_back({quad.texture, quad.silhouette, clip, bounds, {index}});
}

void QuadBatcher::Flush(VideoBackend& backend) {
    Rect clip;  // the backend starts the frame unclipped
    for (const Group& group : groups_) {
        bool any = false;
        for (size_t i : group.quads) {
            if (entries_[i].dropped) continue;
            if (!any && !(group.clip == clip)) {
                backend.SetClip(group.clip);
                clip = group.clip;
            }
            any = true;
            backend.Draw(entries_[i].quad);
        }
    }
    if (!clip.Empty()) backend.SetClip({});
    entries_.clear();
    groups_.clear();
}

}  // namespace engine
