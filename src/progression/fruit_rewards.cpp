/*
 * Holds the reward steps that fruits share: picture and contact box by kind, sounds, the treasure
 * box with its crystal fallback, and the rising text. A treasure box first asks LockHolderKeeper
 * for a slot, and the answer decides which sound, text and event follow. Texts come from the
 * PickupTexts pool, or from the particle controller's number pool when there is none.
 */
#include "progression/fruit_rewards.h"

#include <algorithm>

#include "economy/economy_seams.h"
#include "economy/gain_text.h"
#include "economy/particle_controller.h"
#include "numbers/game_events.h"
#include "numbers/prefab_pool.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/video/animator.h"
#include "presentation/sound_manager.h"
#include "presentation/text_manager.h"
#include "progression/lock_holder_keeper.h"

namespace pixling {

PickupTexts* PickupTexts::instance = nullptr;

void PickupTexts::OnCreate() {
    instance = this;
}

void PickupTexts::OnDestroy() {
    // Cleared only if it still points here, so destroying an older component does not drop a newer
    // one that took its place.
    if (instance == this) instance = nullptr;
}

LimitedPrefabPool* PickupTexts::Pool() {
    // Made on the first request, so `canvas` has to be set before then; a later change does not
    // reach the existing pool.
    if (!pool)
        pool = std::make_unique<LimitedPrefabPool>(GetScene(), kTemplatePath, canvas, kPoolSize);
    return pool.get();
}

namespace fruit_rewards {

void ShowKind(FruitType type, engine::Animator* animator, engine::BoxCollider* box) {
    // Maps the stored values 0, 1 and 2 to blends 0, 0.5 and 1, so renumbering FruitType would
    // also change the pictures.
    if (animator)
        animator->SetFloat("Blend", static_cast<float>(static_cast<int32_t>(type)) * 0.5f);
    if (!box) return;
    switch (type) {
        case FruitType::haste:
            box->SetSize({0.7f, 0.9f});
            break;
        case FruitType::relic:
            box->SetSize({1, 1});
            break;
        case FruitType::crystal:
            box->SetSize({0.8f, 0.6f});
            break;
    }
}

void PlayFX(const std::string& path) {
    if (SoundManager::instance) SoundManager::instance->PlayFX(path);
}

void GiveTreasureBox(BigIntegerVariable* crystal, engine::Vec2 at, engine::Object* canvas) {
    LockHolderKeeper* keeper = LockHolderKeeper::instance;
    // The call itself fills the slot, so the relic is in place before the tutorial check and
    // RelicsChanged. With no keeper the player gets the crystals, as when the slots are full.
    if (keeper && keeper->InstantiateUR()) {
        PlayFX("Audio/FX/treasureBox");
        ShowGain(TextManager::Translate("TreasureBoxGained"), kBoxColour, at, canvas);
        if (TutorialSlot::instance)
            TutorialSlot::instance->CheckTutorial(TutorialParamEnum::treasureBox);
        Announce(events::RelicsChanged{});
        return;
    }
    PlayFX("Audio/FX/crystal");
    if (crystal) crystal->SetValue(crystal->Value() + BigInteger(kNoSpaceCrystals));
    ShowGain(TextManager::Translate("NoSpace"), kNoSpaceColour, at, canvas);
    Announce(events::CurrenciesChanged{});
}

void ShowGain(const std::string& text, engine::Color colour, engine::Vec2 at,
              engine::Object* canvas) {
    LimitedPrefabPool* pool = PickupTexts::instance ? PickupTexts::instance->Pool() : nullptr;
    if (!pool) {
        ParticleController* pc = ParticleController::instance;
        // Borrowed pointer: the particle controller keeps ownership of this pool.
        pool = pc ? pc->NumPool.get() : nullptr;
    }
    if (!pool) return;
    engine::Object* gain = pool->GetObject();
    if (!gain) return;
    // Pooled texts are reused, so one may still hang under another parent. A null canvas keeps the
    // present parent.
    if (canvas && gain->Parent() != canvas) gain->SetParent(canvas);
    gain->GetTransform().SetRotation(0);
    // Near a wall the text would run off the field; it rises a little further in instead.
    at.x = std::clamp(at.x, -kTextCentreLimit, kTextCentreLimit);
    // Placed after any change of parent, so `at` is the final position. GainText::kSpread.x must
    // not exceed 1.1, or the limit turns negative and the bounds given to std::clamp cross.
    gain->GetTransform().SetPosition(at);
    if (auto* label = gain->GetComponent<GainText>()) label->StartFade(text, colour);
}

}  // namespace fruit_rewards
}  // namespace pixling
