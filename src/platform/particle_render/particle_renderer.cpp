#include "platform/particle_render/particle_renderer.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_emitter.h"
#include "platform/video/painter.h"
#include "platform/video/picture.h"

namespace engine {

void ParticleRenderer::OnCreate() {
    emitter_ = GetObject().GetComponent<ParticleEmitter>();
}

// The picture is looked up again only when the material names another one.
const Sprite* ParticleRenderer::CurrentSprite() {
    const auto& material = emitter_->Material();
    const std::string& path = material ? material->Texture() : spritePath_;
    if (path != spritePath_ || (!sprite_ && !path.empty())) {
        spritePath_ = path;
        sprite_ = path.empty() ? nullptr : FindSprite(GetScene().GetContent(), path);
    }
    return path.empty() ? nullptr : sprite_;
}

void ParticleRenderer::Render(Painter& painter) {
    if (!emitter_ || emitter_->AliveCount() == 0) return;
    const Sprite* sprite = CurrentSprite();
    const ParticleArrays& p = emitter_->Particles();
    const auto white = WhiteTexture();
    for (size_t i = 0; i < p.count; ++i) {
        const float size = p.size[i];
        const Color color = emitter_->ColorOf(i);
        if (sprite) {
            const Vec2 native = sprite->WorldSize();
            const float k = native.x > 0 ? size / native.x : 1;
            Painter::SpriteDraw d;
            d.sprite = sprite;
            d.matrix = Affine::Compose({p.x[i], p.y[i]}, 0, {k, k});
            d.color = color;
            painter.DrawSprite(d);
        } else {
            const Affine at = Affine::Compose({p.x[i], p.y[i]}, 0, {1, 1});
            painter.DrawRect(at, {-size / 2, -size / 2, size, size}, white.get(), {0, 0, 1, 1},
                             color);
        }
    }
}

}  // namespace engine
