/*
 * Routes the battle's counters, tutorial checks and wave scores to a callback when one is set,
 * otherwise to the game's own managers or services.
 */
#include "battle/battle_links.h"

#include "numbers/value_assets.h"
#include "platform/services/game_services.h"
#include "services/achievement_manager.h"

namespace pixling {

void BattleHooks::Count(IntegerVariable* counter) const {
    if (!counter) return;
    if (updateParam) {
        updateParam(*counter);
    } else if (AchievementManager::instance) {
        AchievementManager::instance->UpdateParam(*counter);
    } else {
        // With neither callback nor manager, the counter still advances by one.
        counter->value += 1;
    }
}

void BattleHooks::Tutorial(TutorialParamEnum check) const {
    if (checkTutorial) {
        // A set callback replaces the manager; both are never called.
        checkTutorial(check);
    } else if (TutorialSlot::instance) {
        TutorialSlot::instance->CheckTutorial(check);
    }
}

void BattleHooks::ReportWaveScore(int32_t wave) const {
    if (reportWaveScore) {
        reportWaveScore(wave);
    } else {
        engine::GameServices::ReportScore(kLeaderboardWave, wave);
    }
}

}  // namespace pixling
