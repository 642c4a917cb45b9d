#pragma once
// Draws one sprite at its object's transform: tint, horizontal mirroring, a
// material (shader and texture swap) and an optional sprite mask.

#include <memory>
#include <optional>
#include <string>

#include "platform/video/material.h"
#include "platform/video/picture.h"
#include "platform/video/renderer.h"

namespace engine {

class SpriteMask;

enum class MaskInteraction { None, VisibleInsideMask };

class SpriteRenderer : public Renderer {
public:
    const Sprite* GetSprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    // The sprite at a content path ("Icon/diamond", "Character/char3-1#1"); a missing
    // one leaves the renderer empty.
    void SetSprite(const std::string& path);

    Color color = Color::White();
    bool flipX = false;
    MaskInteraction maskInteraction = MaskInteraction::None;
    // The mask that reveals this sprite; without one, every active mask does.
    SpriteMask* mask = nullptr;

    // The material shared with other renderers until GetMaterial() is asked for.
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material (copied from the shared one on first use).
    Material& GetMaterial();

    // Size of the sprite in world units at scale 1 (zero without a sprite).
    Vec2 SpriteSize() const { return sprite_ ? sprite_->WorldSize() : Vec2{}; }
    // Stretches the sprite to this size in world units at scale 1, about its pivot
    // (a bar whose drawn length is set by code); ClearSize draws it at its own size.
    void SetSize(Vec2 size) { size_ = size; }
    void ClearSize() { size_.reset(); }
    Vec2 Size() const { return size_ ? *size_ : SpriteSize(); }
    // The sprite's rectangle in its own units, placed by its pivot.
    Rect LocalBounds() const;

    void Render(Painter& painter) override;

private:
    const Sprite* sprite_ = nullptr;
    std::optional<Vec2> size_;
    std::shared_ptr<Material> material_ = Material::SpritesDefault();
    bool ownMaterial_ = false;
};

// A mask reveals the sprites that ask for it inside its sprite's rectangle
// (or a unit square without a sprite), scaled by its transform; a charge bar
// grows by widening its mask. Masks are axis-aligned on screen.
class SpriteMask : public Component {
public:
    const Sprite* sprite = nullptr;
    Rect LocalBounds() const;
    Rect ScreenRect(const Painter& painter) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
