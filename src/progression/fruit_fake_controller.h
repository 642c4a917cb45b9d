#pragma once
// A fruit dropped by a defeated present: it grows in where the present broke and waits there
// until the character touches it. Haste doubles the speed for 20 s, a relic fruit is a treasure
// box (or 10 crystals when every slot is full), a crystal fruit gives 100 crystals. It is gone
// after its first pickup.

#include <string>

#include "platform/core/component.h"
#include "progression/fruit_type.h"

namespace engine {
class Animator;
class BoxCollider;
class Object;
struct Contact;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;

class FruitFakeController : public engine::Component {
public:
    static constexpr int kHasteSeconds = 20;
    static constexpr int kCrystals = 100;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kGrowFrom = 0.1f;

    FruitType type = FruitType::haste;  // set by the present that dropped it
    BigIntegerVariable* crystal = nullptr;
    engine::Object* worldCanvas = nullptr;  // parent of its gain text
    engine::Animator* animator = nullptr;
    engine::BoxCollider* box = nullptr;

    void GiveReward();
    bool Collected() const { return collected; }

    void OnTriggerBegin(const engine::Contact& contact) override;

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void SetAnim();
    bool collected = false;
};

}  // namespace pixling
