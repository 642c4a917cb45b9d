#include "scenes/main/fruit_drop.h"

#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/video/animator.h"
#include "platform/video/sprite_renderer.h"
#include "progression/fruit_fake_controller.h"
#include "scenes/main/field_objects.h"

namespace pixling {

const char* RegisterDroppedFruit(engine::Content& content, BigIntegerVariable* crystal) {
    if (content.FindTemplate(kDroppedFruitTemplate)) return kDroppedFruitTemplate;
    content.RegisterTemplate(kDroppedFruitTemplate, [crystal](engine::Object& root) {
        // On the field objects' layer, which touches the character's body and nothing else.
        root.SetLayer(kFieldObjectLayer);
        auto* sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite->SetSortingLayer("Character");
        sprite->sortingOrder = -1;
        auto* animator = root.AddComponent<engine::Animator>();
        animator->SetController("AnimatorController/Fruit");
        // It stays where the present broke, awake, so it also meets a character at rest on it.
        auto* body = root.AddComponent<engine::Rigidbody>(engine::BodyType::Kinematic);
        body->SetSleepingAllowed(false);
        auto* box = root.AddComponent<engine::BoxCollider>(engine::Vec2{0.7f, 0.9f});
        box->SetTrigger(true);
        auto* fruit = root.AddComponent<FruitFakeController>();
        fruit->animator = animator;
        fruit->box = box;
        fruit->crystal = crystal;
    });
    return kDroppedFruitTemplate;
}

}  // namespace pixling
