/*
 * Turns a sprite, its material and an optional size into draws on the painter. An unmasked sprite
 * is drawn once; a masked one is drawn once per enabled mask, clipped to that mask's screen
 * rectangle. Masks join and leave the render system's list as they are enabled and disabled, and
 * renderers without a mask of their own go through that list.
 */
#include "platform/video/sprite_renderer.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/video/render_system.h"

namespace engine {

void SpriteRenderer::SetSprite(const std::string& path) {
    sprite_ = FindSprite(GetScene().GetContent(), path);
}

void SpriteRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Null becomes the default material, because Render and GetMaterial dereference the pointer
    // unchecked.
    if (!material) material = Material::SpritesDefault();
    material_ = std::move(material);
    ownMaterial_ = false;
}

Material& SpriteRenderer::GetMaterial() {
    if (!ownMaterial_) {
        // The copy keeps changes made through the returned reference off the other renderers.
        // Later calls return this same copy until SetSharedMaterial replaces it.
        material_ = std::make_shared<Material>(*material_);
        ownMaterial_ = true;
    }
    return *material_;
}

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite_) return {};
    Vec2 size = Size();
    // Offsets the rectangle so that the pivot lands on the local origin: a 2 by 4 sprite with
    // pivot (0.5, 0.5) starts at (-1, -2).
    return {-sprite_->pivot.x * size.x, -sprite_->pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::Render(Painter& painter) {
    if (!sprite_) return;
    const Material& m = *material_;
    Color mc = m.GetColor();
    Painter::SpriteDraw d;
    d.sprite = sprite_;
    d.texture = m.MainTexture().get();
    d.matrix = GetTransform().WorldMatrix();
    if (size_) {
        Vec2 own = sprite_->WorldSize();
        // Guards the division; a sprite with no extent is left unstretched. With an own width of 2
        // and a set width of 3, the x scale is 1.5.
        if (own.x > 0 && own.y > 0) {
            d.matrix = d.matrix * Affine{size_->x / own.x, 0, 0, size_->y / own.y, 0, 0};
        }
    }
    d.color = {color.r * mc.r, color.g * mc.g, color.b * mc.b, color.a * mc.a};
    d.silhouette = m.GetShader()->silhouette;
    d.flipX = flipX;
    if (maskInteraction == MaskInteraction::None) {
        painter.DrawSprite(d);
        return;
    }
    auto drawThrough = [&](const SpriteMask& m) {
        if (!m.IsActiveAndEnabled()) return;
        painter.SetClip(m.ScreenRect(painter));
        painter.DrawSprite(d);
    };
    if (mask) {
        drawThrough(*mask);
    } else {
        // With no enabled mask in the list, nothing is drawn.
        for (SpriteMask* each : GetScene().GetSystem<RenderSystem>().Masks()) drawThrough(*each);
    }
    // Keeps the last mask's clip from carrying over into whatever is drawn next.
    painter.ClearClip();
}

Rect SpriteMask::LocalBounds() const {
    if (!sprite) return {-0.5f, -0.5f, 1, 1};
    Vec2 size = sprite->WorldSize();
    return {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
}

Rect SpriteMask::ScreenRect(const Painter& painter) const {
    return painter.ScreenBounds(GetTransform().WorldMatrix(), LocalBounds());
}

void SpriteMask::OnEnable() {
    GetScene().GetSystem<RenderSystem>().AddMask(this);
}

void SpriteMask::OnDisable() {
    GetScene().GetSystem<RenderSystem>().RemoveMask(this);
}

}  // namespace engine
