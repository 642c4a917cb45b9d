/*
 * Sends counters, tutorial checks and wave scores to the callback set for them, and falls back to
 * an announced event or a shared service when that callback is empty.
 */
#include "battle/battle_links.h"

#include "numbers/game_events.h"
#include "numbers/value_assets.h"
#include "platform/services/game_services.h"

namespace pixling {

void BattleHooks::Count(IntegerVariable* counter) const {
    if (!counter) return;
    if (updateParam) {
        updateParam(*counter);
    } else {
        // Whoever handles the event can set this flag through the pointer; if it is still false
        // afterwards, the counter is raised here.
        bool counted = false;
        GameEvents::Announce(events::Counted{counter, &counted});
        if (!counted) counter->value += 1;
    }
}

void BattleHooks::Tutorial(TutorialParamEnum check) const {
    if (checkTutorial) {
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
