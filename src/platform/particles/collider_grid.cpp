/*
 * Sorts solid colliders into a uniform grid, so a disc is tested only against those whose padded
 * boxes overlap the cell its centre lies in. Build refills the entries, their bounds and the
 * per-layer boxes, then packs the entry indices of all cells into one array. FirstTouching reads
 * one cell's slice of it and does the exact shape test, while Reach uses just the per-layer boxes
 * for a coarse rejection. Both answer from the last Build.
 */
#include "platform/particles/collider_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/physics/collider.h"

namespace engine {

void ColliderGrid::Build(const std::vector<Collider*>& colliders, uint32_t layerMask, float pad) {
    entries_.clear();
    bounds_.clear();
    layers_ = 0;
    Aabb all{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Collider* c : colliders) {
        if (c->IsTrigger() || !c->IsLive()) continue;
        // The layer has to lie in 0..31 for this shift to be defined.
        uint32_t bit = 1u << c->Layer();
        if ((bit & layerMask) == 0) continue;
        Entry e;
        e.shape = c->WorldShape();
        // Most colliders are not turned: no trigonometry for them.
        if (e.shape.angle != 0) {
            e.cos = std::cos(e.shape.angle);
            e.sin = std::sin(e.shape.angle);
        }
        e.layerBit = bit;
        e.collider = c;
        Aabb b = e.shape.Bounds();
        // Growing the box by pad lets a query look up the disc's centre alone: a disc of radius up
        // to pad that touches the shape has its centre inside this box.
        b.min -= Vec2{pad, pad};
        b.max += Vec2{pad, pad};
        all.min = {std::min(all.min.x, b.min.x), std::min(all.min.y, b.min.y)};
        all.max = {std::max(all.max.x, b.max.x), std::max(all.max.y, b.max.y)};
        const int layer = std::countr_zero(bit);
        Aabb& own = layerBounds_[layer];
        // layerBounds_ is not reset between builds, so a layer's first entry must overwrite the
        // old box instead of growing it.
        if ((layers_ & bit) == 0) {
            own = b;
        } else {
            own.min = {std::min(own.min.x, b.min.x), std::min(own.min.y, b.min.y)};
            own.max = {std::max(own.max.x, b.max.x), std::max(own.max.y, b.max.y)};
        }
        layers_ |= bit;
        entries_.push_back(e);
        bounds_.push_back(b);
    }
    if (entries_.empty()) return;

    float extent = std::max(all.max.x - all.min.x, all.max.y - all.min.y);
    // An extent of 10 gives the minimum cell of 0.5 and 21 columns; 254 gives cells of 2 and 127 +
    // 1 = 128 columns.
    float cell = std::max(kMinCellSize, extent / (kMaxCellsPerSide - 1));
    origin_ = all.min;
    inverseCell_ = 1 / cell;
    columns_ =
        std::min(kMaxCellsPerSide, static_cast<int>((all.max.x - all.min.x) * inverseCell_) + 1);
    rows_ =
        std::min(kMaxCellsPerSide, static_cast<int>((all.max.y - all.min.y) * inverseCell_) + 1);

    // Counting pass, prefix sums, then the fill: no allocation once warm.
    cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    for (const Aabb& b : bounds_) {
        for (int y = CellY(b.min.y); y <= CellY(b.max.y); ++y) {
            for (int x = CellX(b.min.x); x <= CellX(b.max.x); ++x)
                ++cellStart_[y * columns_ + x + 1];
        }
    }
    // Counts were stored one slot late, so the running sum yields starts: counts 2, 0, 3 stand as
    // 0, 2, 0, 3 and become 0, 2, 2, 5.
    for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
    items_.resize(cellStart_.back());
    std::vector<uint32_t>& fill = cellFill_;
    // A separate write cursor per cell, because cellStart_ must keep the starts for lookups.
    fill.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t i = 0; i < bounds_.size(); ++i) {
        const Aabb& b = bounds_[i];
        for (int y = CellY(b.min.y); y <= CellY(b.max.y); ++y) {
            for (int x = CellX(b.min.x); x <= CellX(b.max.x); ++x)
                items_[fill[y * columns_ + x]++] = i;
        }
    }
}

bool ColliderGrid::Reach(uint32_t mask, Aabb& area) const {
    const uint32_t present = layers_ & mask;
    // Here area is left as the caller passed it.
    if (present == 0) return false;
    area = {{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (int layer = 0; layer < 32; ++layer) {
        if ((present & (1u << layer)) == 0) continue;
        const Aabb& b = layerBounds_[layer];
        area.min = {std::min(area.min.x, b.min.x), std::min(area.min.y, b.min.y)};
        area.max = {std::max(area.max.x, b.max.x), std::max(area.max.y, b.max.y)};
    }
    // A margin against rounding: the box tests turn the point, the bounds turn the box.
    const float margin = 1e-3f * (1 + std::max({std::fabs(area.min.x), std::fabs(area.min.y),
                                                std::fabs(area.max.x), std::fabs(area.max.y)}));
    area.min -= Vec2{margin, margin};
    area.max += Vec2{margin, margin};
    return true;
}

int ColliderGrid::CellX(float x) const {
    return std::clamp(static_cast<int>((x - origin_.x) * inverseCell_), 0, columns_ - 1);
}

int ColliderGrid::CellY(float y) const {
    return std::clamp(static_cast<int>((y - origin_.y) * inverseCell_), 0, rows_ - 1);
}

// A pad above the one given to Build can miss colliders in neighbouring cells. The result points
// into entries_, so it holds only until the next Build.
const ColliderGrid::Entry* ColliderGrid::FirstTouching(Vec2 p, float pad, uint32_t mask) const {
    if (entries_.empty()) return nullptr;
    float fx = (p.x - origin_.x) * inverseCell_;
    float fy = (p.y - origin_.y) * inverseCell_;
    // Written as a negated test so that NaN is rejected too, before the casts to an index.
    if (!(fx >= 0 && fy >= 0 && fx < columns_ && fy < rows_)) return nullptr;
    size_t cell = static_cast<size_t>(fy) * columns_ + static_cast<size_t>(fx);
    for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const Entry& e = entries_[items_[k]];
        if ((e.layerBit & mask) == 0) continue;
        Vec2 d = p - e.shape.center;
        if (e.shape.kind == ColliderShape::Kind::Circle) {
            float r = e.shape.radius + pad;
            if (d.SqrLength() <= r * r) return &e;
        } else if (e.shape.TouchesBoxLocal({e.cos * d.x + e.sin * d.y, -e.sin * d.x + e.cos * d.y},
                                           pad)) {
            return &e;
        }
    }
    return nullptr;
}

}  // namespace engine
