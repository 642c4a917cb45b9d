/*
 * Runs one fruit's cycle on a pot: it grows in when enabled, waits for the character's body, pays
 * out by kind, then puts the pot to rest and hides itself. The object is deactivated rather than
 * destroyed, so enabling it again starts a new cycle. The size of the haste and crystal rewards
 * comes from the pot, while the relic reward is handed to fruit_rewards.
 */
#include "progression/fruit_controller.h"

#include <cmath>
#include <cstdio>

#include "economy/gain_text.h"
#include "economy/particle_controller.h"
#include "economy/particle_event_handler.h"
#include "economy/time_manager.h"
#include "numbers/game_events.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/motion/tween.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/video/animator.h"
#include "presentation/sound_manager.h"
#include "presentation/text_manager.h"
#include "progression/fruit_rewards.h"

namespace pixling {

namespace {

// Prefers the particle controller among the object's ancestors and falls back to the global one,
// which may be null.
ParticleController* ControllerAbove(const engine::Object& object) {
    auto* pc = object.GetComponentInParent<ParticleController>();
    return pc ? pc : ParticleController::instance;
}

}  // namespace

void FruitController::OnEnable() {
    // The flag is still set from the last pickup when the fruit is enabled again; without this
    // reset it could not be collected twice.
    collected = false;
    engine::Object& self = GetObject();
    // Stops a growth still running from an earlier enabling, which would otherwise compete with
    // the new one over the scale.
    engine::KillTweensOf(self);
    self.GetTransform().SetLocalScale({kGrowFrom, kGrowFrom});
    engine::ScaleTo(self, 1.0f, kGrowSeconds);
}

void FruitController::OnStart() {
    // A pot assigned beforehand is kept. With none found either, the fruit still works but its
    // value counts as 0.
    if (!parent) parent = GetObject().GetComponentInParent<FruitPot>();
}

void FruitController::SetAnim() {
    fruit_rewards::ShowKind(type, animator, box);
}

std::string FruitController::PlusValue(float value) {
    char buffer[32];
    // %g drops trailing zeros but keeps six significant digits, so 1234567 would come out as
    // "+1.23457e+06".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return std::string("+") + buffer;
}

void FruitController::OnTriggerBegin(const engine::Contact& contact) {
    if (collected || !contact.otherObject) return;
    // Only the character's body picks it up, not its magnet or the field's other parts.
    if (contact.otherObject->Layer() != ParticleEventHandler::kBodyLayer) return;
    GiveReward();
}

void FruitController::GiveReward() {
    if (collected) return;
    // Set before paying, so a further contact or direct call during the payout returns early.
    collected = true;
    const float value = parent ? parent->FruitValue() : 0;
    switch (type) {
        case FruitType::haste: {
            PlayFX("Audio/FX/timeFast");
            TimeManager* time = parent && parent->TimeM() ? parent->TimeM() : TimeManager::instance;
            // ChangeTimeScale gets whole seconds: a value of 7.9 is cut to 7.
            if (time) time->ChangeTimeScale(2, static_cast<int>(value));
            ShowGain(TextManager::Translate("TimeX2"), {0, 1, 0, 1});
            break;
        }
        case FruitType::crystal:
            PlayFX("Audio/FX/crystal");
            if (crystal) {
                crystal->SetValue(crystal->Value() + BigInteger(static_cast<int64_t>(value)));
            }
            // Announced after the balance is written, so listeners that read it see the new
            // amount.
            Announce(events::CurrenciesChanged{});
            ShowGain(PlusValue(value) + " " + TextManager::Translate("Crystal2"), {0, 1, 1, 1});
            break;
        case FruitType::relic:
            // The null canvas leaves the text under the parent its pool gave it. The call plays
            // its own sound and announces its own change, so neither is done here.
            fruit_rewards::GiveTreasureBox(crystal, GetTransform().Position() + engine::Vec2{0, 1},
                                           nullptr);
            break;
        default:
            break;  // an unknown kind gives nothing, but the pot still rests
    }
    if (parent) parent->Deactivate();
    GetObject().SetActive(false);
}

void FruitController::PlayFX(const std::string& path) {
    if (SoundManager::instance) SoundManager::instance->PlayFX(path);
}

void FruitController::ShowGain(const std::string& text, engine::Color colour) {
    ParticleController* pc = ControllerAbove(GetObject());
    if (!pc || !pc->NumPool) return;
    engine::Object* gain = pc->NumPool->GetObject();
    gain->GetTransform().SetRotation(0);
    gain->GetTransform().SetPosition(GetTransform().Position() + engine::Vec2{0, 1});
    if (auto* label = gain->GetComponent<GainText>()) label->StartFade(text, colour);
}

}  // namespace pixling
