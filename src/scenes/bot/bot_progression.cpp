/*
 * Presses ready skills, counts relics and runs short visits to the relic screen. Skills and
 * counting are handled on each call to Step, while a visit is spread over three calls: open the
 * page, act on the identifier, close the page. The counting works from differences between calls,
 * so it also notices relics that arrive or open outside a visit.
 */
#include "scenes/bot/bot_progression.h"

#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/events.h"
#include "progression/lock_holder_keeper.h"
#include "progression/relic_identifier.h"
#include "progression/skill_button.h"
#include "progression/unidentified_relic.h"
#include "scenes/bot/battle_stats.h"
#include "scenes/screens/relic_screen.h"

namespace pixling {

void BotProgression::Step(float realSeconds, bool inBattle, BattleStats& stats) {
    if (inBattle) UseSkills(stats);
    CountRelics(stats);
    if (!relics || !relics->page) return;
    if (phase == 0) {
        // The timer keeps falling below zero while no relic waits, so a relic that comes in late
        // gets its visit at once.
        visitIn -= realSeconds;
        if (visitIn > 0 || Waiting() == 0) return;
        visitIn = kRelicVisitSeconds;
        if (!relics->page->ActiveSelf() && relics->openButton) relics->openButton->Click();
        phase = 1;  // the identifier looks at its relic in the next frame
        return;
    }
    if (phase == 1) {
        VisitRelics();
        phase = 2;
        return;
    }
    if (relics->closeButton && relics->page->ActiveSelf()) relics->closeButton->Click();
    phase = 0;
}

// The row's ad button is passed over, and a skill counts as used when its button is clicked.
void BotProgression::UseSkills(BattleStats& stats) {
    if (!skillRow) return;
    for (engine::Object* child : skillRow->Children()) {
        auto* skill = child->GetComponent<SkillButton>();
        if (!skill || skill->id == SkillButton::kAdButton || !skill->skillButton) continue;
        if (!skill->skillButton->Interactable()) continue;
        skill->skillButton->Click();
        ++stats.skillsUsed;
    }
}

// Counts the relic in the identifier along with those in the slots, so dragging one across leaves
// the total unchanged and isn't mistaken for a find.
int BotProgression::Waiting() const {
    const LockHolderKeeper* keeper = relics ? relics->keeper : nullptr;
    if (!keeper) return 0;
    const bool identifying = keeper->identifier && keeper->identifier->Connected();
    return static_cast<int>(keeper->OccupiedHolders().size()) + (identifying ? 1 : 0);
}

void BotProgression::CountRelics(BattleStats& stats) {
    RelicIdentifier* identifier = relics ? relics->identifier : nullptr;
    const int32_t decipher = identifier && identifier->Decipher ? identifier->Decipher->Value() : 0;
    const int waiting = Waiting();
    // A negative lastDecipher marks the first call, which makes both differences below come out as
    // 0.
    if (lastDecipher < 0) {  // what the run started with is not counted
        lastDecipher = decipher;
        lastWaiting = waiting;
    }
    // With 2 waiting, one identified and one new arrival leave 2 waiting: 2 - 2 + 1 = 1 found.
    // With no arrival, 1 is left waiting: 1 - 2 + 1 = 0 found.
    const int identified = decipher - lastDecipher;
    // A relic that came in shows as one more waiting, or as one identified at the same time.
    const int found = waiting - lastWaiting + identified;
    if (found > 0) stats.relicsFound += found;
    if (identified > 0) stats.relicsIdentified += identified;
    lastDecipher = decipher;
    lastWaiting = waiting;
}

// A busy identifier is either finished early with crystals or left to run. An idle one is given
// the first unlocked relic, if it holds none, and then started.
void BotProgression::VisitRelics() {
    LockHolderKeeper* keeper = relics->keeper;
    RelicIdentifier* identifier = relics->identifier;
    if (!keeper || !identifier || !identifier->StartButton) return;
    engine::Button& start = *identifier->StartButton;
    if (identifier->Busy()) {
        // The same start button finishes the work once the identifier is busy, so the crystal
        // check must come before the click.
        if (identifier->Connected() && crystal &&
            crystal->Value() >= BigInteger(kFinishWhenCrystals) && start.Interactable()) {
            start.Click();
        }
        return;
    }
    if (!identifier->Connected()) {
        for (UnidentifedRelicHolder* slot : keeper->holders) {
            UnidentifiedRelic* relic = slot->Connected();
            if (!relic || relic->Locked()) continue;
            // The drag a finger makes: from the slot to the identifier, then let go.
            engine::PointerEvent e;
            // The press and the first position are both the slot, so the drag begins on the relic;
            // only then does the position move to the identifier.
            e.pressPosition = slot->GetTransform().Position();
            e.position = e.pressPosition;
            e.dragging = true;
            relic->OnBeginDrag(e);
            e.position = identifier->GetTransform().Position();
            relic->OnDrag(e);
            relic->OnEndDrag(e);
            break;
        }
    }
    // Connected is asked again because the drag may not have placed a relic.
    if (identifier->Connected() && start.Interactable()) start.Click();
}

}  // namespace pixling
