/*
 * Passes each striker call on to the controller; without one, a hit does no damage and is neither
 * critical nor at full power.
 */
#include "battle/character_striker.h"

#include "battle/character_controller.h"
#include "platform/core/object.h"

namespace pixling {

void CharacterStriker::OnCreate() {
    if (!character) character = GetObject().GetComponent<CharacterController>();
}

BigInteger CharacterStriker::Damage() {
    return character ? character->Damage() : BigInteger(0);
}

bool CharacterStriker::IsCritical(const BigInteger& damage) {
    return character && character->IsCritical(damage);
}

bool CharacterStriker::IsFullPower() const {
    return character && character->IsFullPower();
}

engine::Object& CharacterStriker::Body() {
    // The fallback to its own object gives the returned reference something valid to name.
    return character ? character->GetObject() : GetObject();
}

void CharacterStriker::SetChanging(bool changing) {
    if (character) character->isChanging = changing;
}

}  // namespace pixling
