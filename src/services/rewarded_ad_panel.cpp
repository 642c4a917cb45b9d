/*
 * Binds a reusable list cell to one offer and keeps its button, countdown and ad mark in step with
 * the cool-down. ScrollCellIndex picks the offer and resets the display; from then on OnFrame
 * compares the time left with the button's state and switches the display only when the two
 * disagree. The button's interactable flag thus doubles as the record of which state is shown.
 */
#include "services/rewarded_ad_panel.h"

#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "progression/relic_identifier.h"
#include "services/ad_manager.h"
#include "services/rewarded_ad_sheet.h"

namespace pixling {

void RewardedADPanel::OnCreate() {
    if (But) {
        // Registered once; id is read at the click, so the handler follows the cell when it is
        // reused.
        But->onClick.AddListener([this] {
            if (AdManager::instance) AdManager::instance->ShowRewardAd(id);
        });
    }
}

void RewardedADPanel::ScrollCellIndex(int index) {
    id = index;
    // An index outside the sheet leaves data null, which makes OnFrame and the reset methods do
    // nothing.
    data = db && index >= 0 && static_cast<size_t>(index) < db->size()
               ? &(*db)[static_cast<size_t>(index)]
               : nullptr;
    if (data) ResetInfo();
}

int RewardedADPanel::Remaining() const {
    if (!data || !t || !lastADShownTimes || id < 0 ||
        static_cast<size_t>(id) >= lastADShownTimes->list.size())
        return 0;
    // Added in 64 bits so the sum can't overflow. Last shown at 1000 with a cool-down of 600, at
    // time 1200 there are 400 seconds left.
    const int64_t left = int64_t{lastADShownTimes->list[static_cast<size_t>(id)]} +
                         data->Cooltime() - t->CurrentTime();
    return left > 0 ? static_cast<int>(left) : 0;
}

void RewardedADPanel::ResetText() {
    if (!data || !TextInfo || !TextManager::instance) return;
    const bool crystal = data->RESOURCETYPE() == ResourceType::crystal;
    const int shown = crystal ? data->Amount() : data->Amount() / 60;
    // Two neighbouring offers share a text: ids 0 and 1 use "Reward0", 2 and 3 use "Reward1".
    TextInfo->SetText(FormatText(TextManager::instance->GetText("Reward" + std::to_string(id / 2)),
                                 {std::to_string(shown)}));
}

void RewardedADPanel::ResetInfo() {
    if (!data) return;
    shownSeconds = -1;  // a reused cell shows another offer's countdown
    ResetText();
    if (Icon) {
        Icon->SetSprite(data->RESOURCETYPE() == ResourceType::crystal ? kCrystalIcon : kTimeIcon);
    }
    // Locked until the frame step finds the offer ready.
    if (But) But->SetInteractable(false);
    ShowCoolDown(Remaining() > 0);
}

void RewardedADPanel::ShowCoolDown(bool cooling) {
    if (timerText) {
        timerText->GetObject().SetActive(cooling);
        if (cooling) ShowRemaining(Remaining());
    }
    if (ADIcon) ADIcon->SetActive(!cooling);
}

// The countdown's text is made only when its second changes, not every frame.
void RewardedADPanel::ShowRemaining(int seconds) {
    if (!timerText || seconds == shownSeconds) return;
    shownSeconds = seconds;
    timerText->SetText(RelicIdentifier::ClockString(seconds));
}

void RewardedADPanel::OnFrame() {
    if (!data || !But) return;
    const int remaining = Remaining();
    const bool cooling = remaining > 0;
    if (cooling && But->Interactable()) {
        But->SetInteractable(false);
        ShowCoolDown(true);
    } else if (!cooling && !But->Interactable()) {
        But->SetInteractable(true);
        ShowCoolDown(false);
    }
    // Also covers a cell reset during its cool-down: its button is already locked, so neither
    // branch above runs.
    if (cooling) ShowRemaining(remaining);
}

}  // namespace pixling
