/*
 * Counts achievement progress, raises the mark when a goal is met, and delivers the best lost wave
 * to the leaderboard. A Counted event reaches UpdateParam, which finds the counter by address; its
 * index also picks the sheet row that decides whether the mark shows. A reported wave is saved
 * first, then sent from OnFrame once the player is signed in, and forgotten only after a
 * successful post.
 */
#include "services/achievement_manager.h"

#include <memory>

#include "numbers/value_assets.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/services/game_services.h"
#include "platform/store/save_store.h"
#include "progression/achieve_sheet.h"

namespace pixling {

AchievementManager* AchievementManager::instance = nullptr;

bool AchievementManager::IsClaimable(size_t id) const {
    // A counter without a sheet row, or an empty slot, is simply not claimable.
    if (!achieveDB || id >= achieveDB->dataArray.size() || id >= parameters.size() ||
        !parameters[id]) {
        return false;
    }
    const AchieveSheetData& row = *achieveDB->dataArray[id];
    return parameters[id]->Value() >= row.GoalCalculated() && row.Level() < row.Max();
}

bool AchievementManager::AnyClaimable() const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (IsClaimable(i)) return true;
    }
    return false;
}

// In a filled list only the first match is raised, and a counter not listed stays unchanged.
void AchievementManager::UpdateParam(IntegerVariable& counter) {
    if (parameters.empty()) {
        counter.value += 1;
        return;
    }
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i] != &counter) continue;
        counter.SetValue(counter.Value() + 1);
        ActivateExclamationMark(i);
        return;
    }
}

void AchievementManager::ActivateExclamationMark(size_t id) {
    if (exclamationMark && IsClaimable(id)) exclamationMark->SetActive(true);
}

// Checks all rows, since another reward may still be waiting after a claim.
void AchievementManager::ShutDownExclamationMark() {
    if (exclamationMark && !AnyClaimable()) exclamationMark->SetActive(false);
}

void AchievementManager::ReportWaveScore(int32_t wave) {
    // With 12 pending, a loss at 9 is ignored and one at 15 replaces it.
    if (wave <= pending) return;
    pending = wave;
    if (store) store->Save(kPendingScoreKey, pending);
    sinceTry = kRetrySeconds;  // try at once
}

int32_t AchievementManager::PendingScore() const {
    return pending;
}

void AchievementManager::SendPendingScore() {
    sending = true;
    const int32_t score = pending;
    std::weak_ptr<int> life = alive;
    engine::GameServices::ReportScore(kLeaderboardWave, score, [this, life, score](bool sent) {
        // The answer may come after this manager is destroyed; `alive` is then gone and `this`
        // must not be touched.
        if (life.expired()) return;
        sending = false;
        engine::Log::Debug("leaderboard: wave " + std::to_string(score) +
                           (sent ? " posted" : " kept for later"));
        // If 15 was reported while 12 was being sent, 15 stays pending and goes out on a later
        // try.
        if (!sent || pending != score) return;
        pending = 0;
        if (store) store->Delete(kPendingScoreKey);
    });
}

void AchievementManager::OnFrame() {
    if (pending <= 0 || sending || !engine::GameServices::IsSignedIn()) return;
    // Unscaled time keeps the retries running while the game is paused.
    sinceTry += GetTime().unscaledDeltaTime;
    if (sinceTry < kRetrySeconds) return;
    sinceTry = 0;
    SendPendingScore();
}

void AchievementManager::OnCreate() {
    instance = this;
    // The game's rules announce each step of a counter; the goals and badges are kept here.
    heard = GameEvents::Subscribe([this](const GameEvent& event) {
        const auto* counted = std::get_if<events::Counted>(&event);
        if (!counted || !counted->counter) return;
        UpdateParam(*counted->counter);
        if (counted->counted) *counted->counted = true;
    });
}

void AchievementManager::OnStart() {
    if (store) pending = store->Load<int32_t>(kPendingScoreKey, 0);
    // Hidden first, then raised again by any row already claimable.
    if (exclamationMark) exclamationMark->SetActive(false);
    for (size_t i = 0; i < parameters.size(); ++i) ActivateExclamationMark(i);
}

void AchievementManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    heard.Reset();
    alive.reset();
}

}  // namespace pixling
