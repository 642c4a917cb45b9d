#pragma once
// Put on the character's object: lets enemies and bosses meet the CharacterController as the
// Striker they expect.

#include "battle/battle_links.h"
#include "platform/core/component.h"

namespace pixling {

class CharacterController;

class CharacterStriker final : public engine::Component, public Striker {
public:
    // Found on the same object at creation when not set.
    CharacterController* character = nullptr;

    BigInteger Damage() override;
    bool IsCritical(const BigInteger& damage) override;
    bool IsFullPower() const override;
    engine::Object& Body() override;
    void SetChanging(bool changing) override;

protected:
    void OnCreate() override;
};

}  // namespace pixling
