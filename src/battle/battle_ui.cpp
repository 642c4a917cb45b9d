/*
 * Runs the boss hunt page around a stored key and a countdown. Show reloads the key and replaces
 * it when its line is already collected. Hunt asks the spawner for the boss and starts the
 * countdown, which OnFrame runs down while the spawner is hunting. BackToIdle ends the hunt, at
 * once when the spawner has finished it, or after a short pause when the countdown here ran out.
 * ResetButtonClick trades crystals for a different key.
 */
#include "battle/battle_ui.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "battle/boss_controller.h"
#include "battle/boss_sheet.h"
#include "battle/enemy_holder.h"
#include "economy/evol_sheet.h"
#include "numbers/game_events.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/motion/tween.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/video/picture.h"
#include "presentation/sound_manager.h"
#include "presentation/text_manager.h"

namespace pixling {
namespace {

bool Contains(const IntegerList* list, int32_t v) {
    return list && std::find(list->list.begin(), list->list.end(), v) != list->list.end();
}

}  // namespace

void BattleUI::OnCreate() {
    if (huntButton) huntButton->onClick.AddListener([this] { Hunt(); });
    if (resetButton) resetButton->onClick.AddListener([this] { ResetButtonClick(); });
}

int32_t BattleUI::Key() const {
    return bossKey ? BigInteger::ToInt32(bossKey->Value()) : 0;
}

// The row index is held inside the sheet: with 10 rows, level 12 reads row 9 and a negative level
// reads row 0. The result is at least 1, because OnFrame divides by it.
float BattleUI::TimeLimit() const {
    if (!bossDB || bossDB->size() == 0) return 1;
    const size_t last = bossDB->size() - 1;
    const size_t row = std::clamp<size_t>(
        static_cast<size_t>(std::max(bossLevel ? bossLevel->value : 0, 0)), 0, last);
    return static_cast<float>(std::max((*bossDB)[row].Time(), 1));
}

// With 40 forms and 33 collected, 7 are left and the reset is refused; with 32 collected, 8 are
// left and it is offered.
bool BattleUI::IsResettable() const {
    const int rows = evolDB ? static_cast<int>(evolDB->size()) : 0;
    const int collected = VisualCollected ? static_cast<int>(VisualCollected->list.size()) : 0;
    return rows - collected > kResettableAbove;
}

void BattleUI::SetNewBossKey() {
    const int lines = evolDB ? static_cast<int>(evolDB->size()) / 4 : 0;
    std::vector<int32_t> candidates;
    for (int32_t i = 1; i < lines; ++i) {
        if (!Contains(VisualCollected, 4 * i)) candidates.push_back(i);
    }
    if (candidates.empty() || !bossKey) return;
    const int pick = GetScene().GetRandom().Range(0, static_cast<int>(candidates.size()));
    bossKey->SetValue(BigInteger(candidates[static_cast<size_t>(pick)]));
}

// Uses the same test as SetNewBossKey but leaves out the current key. ResetButtonClick asks this
// before it redraws, since without another line the key could not change.
bool BattleUI::HasOtherCandidate() const {
    const int lines = evolDB ? static_cast<int>(evolDB->size()) / 4 : 0;
    for (int32_t i = 1; i < lines; ++i) {
        if (i != Key() && !Contains(VisualCollected, 4 * i)) return true;
    }
    return false;
}

std::string BattleUI::SilhouettePath() const {
    return "Character/char" + std::to_string(Key() + 1) + "-1";
}

void BattleUI::ShowSilhouette() {
    if (!silhouette) return;
    const std::vector<engine::Sprite>& sprites =
        engine::FindSprites(GetScene().GetContent(), SilhouettePath());
    // A content path with fewer than two pictures clears the image instead of reading past the
    // end.
    silhouette->SetSprite(sprites.size() > 1 ? &sprites[1] : nullptr);
}

void BattleUI::Show() {
    if (huntButtonText && TextManager::instance) {
        huntButtonText->SetText(TextManager::instance->GetText("Hunt"));
    }
    // Only an idle page is cleared, so opening it again during a hunt keeps the remaining time and
    // the bar.
    if (!hunting) {
        timer = 0;
        if (fillBar) fillBar->SetFillAmount(0);
    }
    if (resetButton) resetButton->GetObject().SetActive(IsResettable() && !hunting);
    if (huntButton) huntButton->SetInteractable(!hunting);
    // The stored key is read before the collected check below, so a saved line the player has
    // since reached is replaced and the new key saved at once.
    if (bossKey && store) {
        BigIntegerVariable stored;
        if (store->LoadInto(kBossKey, stored)) bossKey->SetValue(stored.Value());
    }
    if (Contains(VisualCollected, Key() * 4)) {
        SetNewBossKey();
        if (bossKey && store) store->Save(kBossKey, *bossKey);
    }
    ShowSilhouette();
}

void BattleUI::Hunt() {
    // StartHunt is asked last, so a click during a running hunt does not reach the spawner, and a
    // refusal leaves the page unchanged.
    if (hunting || !bossGenerator || !bossGenerator->StartHunt()) return;
    boss = bossGenerator->children.empty()
               ? nullptr
               : dynamic_cast<BossController*>(bossGenerator->children.front());
    hunting = true;
    if (huntButton) huntButton->SetInteractable(false);
    timer = TimeLimit();
    if (fillBar) fillBar->SetFillAmount(1);
    if (resetButton) resetButton->GetObject().SetActive(false);
    if (SoundManager::instance) SoundManager::instance->PlayFX("Audio/FX/bossEnter");
    if (huntStrip) huntStrip->SetActive(true);
    if (leavePage) leavePage();
}

void BattleUI::OnFrame() {
    if (hunting && bossGenerator) {
        if (!bossGenerator->children.empty() && bossGenerator->Hunting()) {
            timer -= GetTime().deltaTime;
            if (fillBar) fillBar->SetFillAmount(std::max(timer, 0.0f) / TimeLimit());
            // Clearing boss makes this run once and also keeps the branch below from ending the
            // hunt early; the delayed call does that after kIdleAfterTimeOut.
            if (timer < 0 && boss && boss->Hp() > BigInteger(0)) {
                boss->TimeOut();
                boss = nullptr;
                engine::DelayedCall(GetObject(), kIdleAfterTimeOut, [this] { BackToIdle(); });
            }
        } else if (!bossGenerator->Hunting() && boss) {
            BackToIdle();  // won: the spawner ended the hunt
        }
    }
    if (resetButton && Crystal) {
        const bool affordable = Crystal->Value() >= BigInteger(kResetCost);
        if (resetButton->Interactable() != affordable) resetButton->SetInteractable(affordable);
    }
}

void BattleUI::BackToIdle() {
    hunting = false;
    boss = nullptr;
    if (huntStrip) huntStrip->SetActive(false);
    if (resetButton) resetButton->GetObject().SetActive(IsResettable());
    if (huntButton) huntButton->SetInteractable(true);
}

void BattleUI::ResetButtonClick() {
    // Drawing until the key changes needs another line to draw; without one nothing is charged.
    if (!IsResettable() || !HasOtherCandidate()) {
        if (resetButton) resetButton->GetObject().SetActive(false);
        return;
    }
    // The price is tested here as well, because the button's state follows the balance only once
    // per frame.
    if (!Crystal || Crystal->Value() < BigInteger(kResetCost)) return;
    Crystal->SetValue(Crystal->Value() - BigInteger(kResetCost));
    const int32_t before = Key();
    while (Key() == before) SetNewBossKey();
    timer = TimeLimit();
    ShowSilhouette();
    if (SoundManager::instance) SoundManager::instance->PlayFX("Audio/FX/normalButton");
    // The paid key is kept with its price in one transaction, so a restart shows the line the
    // crystals bought.
    std::optional<engine::SaveStore::Batch> together;
    if (store) together.emplace(*store);
    if (store && bossKey) store->Save(kBossKey, *bossKey);
    // Announced before the commit, so that a save made in response falls inside the open batch.
    Announce(events::CurrenciesChanged{});
    if (together) together->Commit();
}

}  // namespace pixling
