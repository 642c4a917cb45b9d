#include "scenes/main/falling_gift.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/video/sprite_renderer.h"
#include "services/random_ad_controller.h"

namespace pixling {

namespace {
// It falls at about one unit a second, so a player has several seconds to tap it.
constexpr float kGravityScale = 0.1f;
constexpr float kDrag = 1;
}  // namespace

RandomAdController* AddFallingGift(engine::Scene& scene) {
    engine::Object* gift = scene.CreateObject("FallingAd");
    auto* look = gift->AddComponent<engine::SpriteRenderer>();
    look->SetSprite("UI/adGift");
    look->SetSortingLayer("Character");
    look->sortingOrder = 5;
    auto* body = gift->AddComponent<engine::Rigidbody>(engine::BodyType::Dynamic);
    body->SetGravityScale(kGravityScale);
    body->SetLinearDrag(kDrag);
    body->SetFreezeRotation(true);
    // A trigger: it passes through walls and enemies and pushes nothing.
    gift->AddComponent<engine::BoxCollider>(look->SpriteSize())->SetTrigger(true);
    auto* controller = gift->AddComponent<RandomAdController>();
    controller->body = body;
    controller->look = look;
    gift->SetActive(false);
    return controller;
}

}  // namespace pixling
