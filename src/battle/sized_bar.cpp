/*
 * Turns a wanted bar size into the scale and position its sprite needs.
 */
#include "battle/sized_bar.h"

#include "platform/core/object.h"
#include "platform/video/sprite_renderer.h"

namespace pixling {

void SizedBar::OnCreate() {
    SetSize(size_);
}

void SizedBar::SetSize(engine::Vec2 size) {
    size_ = size;
    engine::Vec2 native{1, 1};
    float pivotShare = 0.5f;  // where the sprite's pivot sits along its width
    if (auto* sr = GetObject().GetComponent<engine::SpriteRenderer>()) {
        engine::Vec2 s = sr->SpriteSize();
        if (s.x > 0 && s.y > 0) native = s;
        const engine::Rect bounds = sr->LocalBounds();
        if (bounds.w > 0) pivotShare = -bounds.x / bounds.w;
    }
    engine::Transform& t = GetTransform();
    t.SetLocalScale({size.x / native.x, size.y / native.y});
    // With leftEdge -1 and a centred pivot (share 0.5), width 2 puts the pivot at 0 and width 1 at
    // -0.5; both bars start at -1.
    t.SetLocalPosition({leftEdge + size.x * pivotShare, t.LocalPosition().y});
}

}  // namespace pixling
