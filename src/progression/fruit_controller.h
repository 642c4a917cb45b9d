#pragma once
// A fruit grown on a pot field object: the character collects it by touching it and gets its
// reward (double speed for a while, or crystals), shown as a short floating text; the pot then
// starts to recharge. A relic fruit is a treasure box for the relic slots, or 10 crystals when
// every slot is full.

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "progression/fruit_type.h"

namespace engine {
class Animator;
class BoxCollider;
struct Contact;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class TimeManager;

// What a fruit needs of the pot it grows on.
class FruitPot {
public:
    virtual ~FruitPot() = default;
    // The level-table value of the pot: seconds of double speed or crystals.
    virtual float FruitValue() const = 0;
    virtual TimeManager* TimeM() const = 0;
    // The fruit was collected: the pot rests and recharges.
    virtual void Deactivate() = 0;
};

class FruitController : public engine::Component {
public:
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kGrowFrom = 0.1f;

    FruitType type = FruitType::haste;
    FruitPot* parent = nullptr;  // the pot among its ancestors, found before the first frame
    BigIntegerVariable* crystal = nullptr;
    engine::Animator* animator = nullptr;
    engine::BoxCollider* box = nullptr;

    // Applies the kind's look and contact box.
    void SetAnim();
    void GiveReward();
    // "+12.5" for 12.5, "+7" for 7.
    static std::string PlusValue(float value);

    void OnTriggerBegin(const engine::Contact& contact) override;

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void ShowGain(const std::string& text, engine::Color colour);
    void PlayFX(const std::string& path);
    bool collected = false;
};

}  // namespace pixling
