#pragma once
// A uniform grid over the bounds of the solid colliders, rebuilt each physics
// step, so a particle is tested only against the colliders of its own cell.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider_shape.h"

namespace engine {

class Collider;

class ColliderGrid {
public:
    struct Entry {
        ColliderShape shape;
        float cos = 1, sin = 0;  // of the box's angle, kept for the point tests
        uint32_t layerBit = 0;
        Collider* collider = nullptr;
    };

    // Takes the live, solid colliders on the layers of layerMask; pad is the
    // largest particle radius that will be tested.
    void Build(const std::vector<Collider*>& colliders, uint32_t layerMask, float pad);
    bool Empty() const { return entries_.empty(); }
    // False when no collider is on a layer of mask; else sets area to a box that holds every
    // point where a disc of up to the built pad touches one of them, so a particle outside it
    // can be passed over without a lookup.
    bool Reach(uint32_t mask, Aabb& area) const;
    // The first collider on a layer of mask that a disc at p of radius pad
    // touches, or null.
    const Entry* FirstTouching(Vec2 p, float pad, uint32_t mask) const;

private:
    static constexpr float kMinCellSize = 0.5f;
    static constexpr int kMaxCellsPerSide = 128;

    int CellX(float x) const;
    int CellY(float y) const;

    std::vector<Entry> entries_;
    uint32_t layers_ = 0;                 // bits of the layers that have entries
    std::array<Aabb, 32> layerBounds_{};  // padded bounds of each layer's entries
    std::vector<Aabb> bounds_;
    std::vector<uint32_t>
        cellStart_;  // entries of cell c: items_[cellStart_[c] .. cellStart_[c+1])
    std::vector<uint32_t> items_;
    std::vector<uint32_t> cellFill_;
    Vec2 origin_{};
    float inverseCell_ = 1;
    int columns_ = 0;
    int rows_ = 0;
};

}  // namespace engine
