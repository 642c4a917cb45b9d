#include "progression/relic_identifier.h"

#include "economy/game_clock.h"
#include "numbers/game_events.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace pixling {

int64_t RelicIdentifier::Now() const {
    return t ? t->CurrentTime() : ClockSeconds(GetScene().GetClock());
}

bool RelicIdentifier::Busy() const {
    if (!LastCookStarted || !CookingTime) return false;
    // The end second still counts as busy: a start at 1000 with a cooking time of 600 is busy at
    // 1600 and over at 1601.
    return int64_t{LastCookStarted->Value()} + CookingTime->Value() >= Now();
}

bool RelicIdentifier::AcceptsDrop() const {
    return !Busy() && UnidentifedRelicHolder::AcceptsDrop();
}

void RelicIdentifier::OnCreate() {
    busyMode = false;
    if (StartButton) StartButton->onClick.AddListener([this] { StartCooking(); });
}

void RelicIdentifier::OnStart() {
    // A relic restored in the middle of its identification must be locked again.
    if (Busy() && connected) connected->SetLocked(true);
    ModeSwitch();
    Status();
}

void RelicIdentifier::OnFrame() {
    Status();
    EndCheck();
}

void RelicIdentifier::ModeSwitch() {
    const bool busy = Busy();
    if (PriceText) PriceText->GetObject().SetActive(busy);
    if (ButtonText) ButtonText->GetObject().SetActive(!busy);
    // The listener changes only with the mode, and the old one is removed first, so that one press
    // never both starts and finishes.
    if (!StartButton || busy == busyMode) return;
    busyMode = busy;
    StartButton->onClick.RemoveAllListeners();
    if (busy) {
        StartButton->onClick.AddListener([this] { FinishCooking(); });
    } else {
        StartButton->onClick.AddListener([this] { StartCooking(); });
    }
}

void RelicIdentifier::Status() {
    if (TimerText) {
        TimerText->SetText(
            Busy() ? ClockString(int64_t{LastCookStarted->Value()} + CookingTime->Value() - Now())
                   : std::string());
    }
    if (StartButton) StartButton->SetInteractable(connected != nullptr);
}

void RelicIdentifier::EndCheck() {
    // A relic never started carries 0, as does the identifier before its first identification:
    // without the first test that relic would open for nothing the moment it is dropped in.
    if (!connected || connected->CookStartedTime == UnidentifiedRelic::kNeverStarted || Busy() ||
        !LastCookStarted || connected->CookStartedTime != LastCookStarted->Value()) {
        // An identification that ended with no relic inside (finished early) still returns the
        // button to starting.
        if (!Busy() && busyMode) ModeSwitch();
        return;
    }
    if (Decipher) Announce(events::Counted{Decipher});
    connected->Open();
    ModeSwitch();
}

void RelicIdentifier::StartCooking() {
    if (Busy() || !connected || !LastCookStarted) return;
    const int32_t now = static_cast<int32_t>(Now());
    LastCookStarted->SetValue(now);
    connected->CookStartedTime = now;
    connected->SetLocked(true);
    ModeSwitch();
    Announce(events::RelicsChanged{});
}

void RelicIdentifier::FinishCooking() {
    if (!crystal || !connected || !LastCookStarted) return;
    if (crystal->Value() < BigInteger(kFinishPrice)) return;
    LastCookStarted->SetValue(LastCookStarted->Value() - kFinishSeconds);
    if (Decipher) Decipher->SetValue(Decipher->Value() + 1);
    // Paid before the relic opens, so the save the opening makes holds the price too.
    crystal->SetValue(crystal->Value() - BigInteger(kFinishPrice));
    connected->Open();
    ModeSwitch();
    Announce(events::CurrenciesChanged{});
}

}  // namespace pixling
