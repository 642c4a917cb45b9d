/*
 * Runs a dropped fruit that can be collected once: it grows in, takes the look of its kind at the
 * start, and pays fixed amounts when the character's body touches it. Sounds, texts and the
 * treasure box go through fruit_rewards, with worldCanvas as the parent of the texts. The object
 * is destroyed after the payout.
 */
#include "progression/fruit_fake_controller.h"

#include "economy/particle_event_handler.h"
#include "economy/time_manager.h"
#include "numbers/game_events.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/motion/tween.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/video/animator.h"
#include "presentation/text_manager.h"
#include "progression/fruit_rewards.h"

namespace pixling {

// Leaves `collected` alone: a collected fruit is destroyed, so the flag never has to be cleared
// for another round.
void FruitFakeController::OnEnable() {
    engine::Object& self = GetObject();
    engine::KillTweensOf(self);
    self.GetTransform().SetLocalScale({kGrowFrom, kGrowFrom});
    engine::ScaleTo(self, 1.0f, kGrowSeconds);
}

void FruitFakeController::OnStart() {
    // The type must be set before this point, since nothing else calls SetAnim and a later change
    // would not show.
    SetAnim();
}

void FruitFakeController::SetAnim() {
    fruit_rewards::ShowKind(type, animator, box);
}

void FruitFakeController::OnTriggerBegin(const engine::Contact& contact) {
    if (collected || !contact.otherObject) return;
    // Only the character's body picks it up, not its magnet or an enemy passing by.
    if (contact.otherObject->Layer() != ParticleEventHandler::kBodyLayer) return;
    GiveReward();
}

void FruitFakeController::GiveReward() {
    if (collected) return;
    // Set first, so a second contact or a direct call cannot pay twice.
    collected = true;
    using namespace fruit_rewards;
    const engine::Vec2 at = GetTransform().Position();
    switch (type) {
        case FruitType::haste:
            // PlayFX, ShowGain and GiveTreasureBox are the free functions of fruit_rewards,
            // brought in by the using directive above.
            PlayFX("Audio/FX/timeFast");
            if (TimeManager::instance) TimeManager::instance->ChangeTimeScale(2, kHasteSeconds);
            ShowGain(TextManager::Translate("TimeX2"), kHasteColour, at, worldCanvas);
            break;
        case FruitType::relic:
            GiveTreasureBox(crystal, at, worldCanvas);
            break;
        case FruitType::crystal:
            PlayFX("Audio/FX/crystal");
            if (crystal) crystal->SetValue(crystal->Value() + BigInteger(kCrystals));
            ShowGain("+" + std::to_string(kCrystals) + " " + TextManager::Translate("Crystal2"),
                     kCrystalColour, at, worldCanvas);
            Announce(events::CurrenciesChanged{});
            break;
        default:
            break;  // an unknown kind gives nothing
    }
    // Reached for an unknown kind as well, so such a fruit also vanishes when touched.
    GetScene().Destroy(&GetObject());
}

}  // namespace pixling
