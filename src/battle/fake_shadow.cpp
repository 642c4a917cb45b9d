/*
 * Gives the owner a child sprite at start, then copies the owner's sprite and mirroring to it in
 * each physics step, so the shadow keeps up with the owner's animation.
 */
#include "battle/fake_shadow.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/video/sprite_renderer.h"

namespace pixling {

void FakeShadow::OnStart() {
    originalSprite = GetObject().GetComponent<engine::SpriteRenderer>();
    GetScene().Build([&] {
        shadow = GetScene().CreateObject("Shadow", &GetObject());
        shadow->GetTransform().SetLocalPosition(Offset);
        shadowSprite = shadow->AddComponent<engine::SpriteRenderer>();
    });
    if (material) shadowSprite->SetSharedMaterial(material);
    shadowSprite->SetSortingLayer(sortLayerName);
    shadowSprite->sortingOrder = sortingOrder;
    Copy();
}

void FakeShadow::OnPhysicsStep() {
    Copy();
}

void FakeShadow::Copy() {
    // An owner without a SpriteRenderer still gets its shadow object, but no sprite is ever copied
    // to it.
    if (!originalSprite || !shadowSprite) return;
    shadowSprite->SetSprite(originalSprite->GetSprite());
    shadowSprite->flipX = originalSprite->flipX;
}

}  // namespace pixling
