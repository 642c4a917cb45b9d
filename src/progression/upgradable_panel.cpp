/*
 * Runs the press-and-hold purchases and the button look shared by the upgrade panels.
 * UpgradeButtonInput forwards the pointer to the panel, whose overrides start and end the press
 * through PressHold and ReleaseHold. In between, OnFrame compares Available with the button's
 * state and lets HoldStep count frames in timer and call the virtual Upgrade.
 */
#include "progression/upgradable_panel.h"

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "presentation/sound_manager.h"

namespace pixling {

void UpgradablePanel::OnEnable() {
    if (Bound()) ResetInfo();
}

bool UpgradablePanel::ButtonOn() const {
    return UpgradeButton && UpgradeButton->raycastTarget;
}

// raycastTarget is both the input switch and the state that ButtonOn reports, so OnFrame acts only
// when affordability changes.
void UpgradablePanel::SetButton(bool on) {
    if (!UpgradeButton) return;
    UpgradeButton->raycastTarget = on;
    const std::string& look = buttonSprites[on ? 0 : 1];
    if (!look.empty()) UpgradeButton->SetSprite(look);
    // An affordable price stands out; one out of reach is dimmed.
    if (Price) Price->color = on ? engine::Color::White() : engine::Color{0.62f, 0.62f, 0.68f, 1};
}

void UpgradablePanel::OnFrame() {
    if (!Bound()) return;
    if (Available()) {
        const bool turnedOn = !ButtonOn();
        if (turnedOn) SetButton(true);
        // A pet hold that waited for the money takes its next step from the following frame.
        const bool waited = turnedOn && !HoldEndsWhenUnaffordable();
        if (isClicking && !waited) HoldStep();
    } else if (ButtonOn()) {
        SetButton(false);
        // Where the hold survives, timer stands still while the money is short, so buying resumes
        // at the speed already reached.
        if (HoldEndsWhenUnaffordable()) isClicking = false;
    }
}

// Nothing is bought up to frame 30, then on even frames from 32 to 90, and from 91 on every frame.
void UpgradablePanel::HoldStep() {
    timer += 1;
    if (timer <= kHoldStarts) return;
    if (timer <= kHoldFullSpeed) {
        if (timer % 2 == 0) Upgrade();
        return;
    }
    Upgrade();
}

void UpgradablePanel::PressHold() {
    isClicking = true;
}

bool UpgradablePanel::ReleaseHold(bool anyLevel) {
    isClicking = false;
    // The first hold purchase comes at frame 32, so a release by frame 31 has bought nothing yet
    // and a tap buys exactly one level.
    const bool tap = !slid && timer <= kTapFrames;
    if (tap && (anyLevel || BelowMax())) Upgrade();
    timer = 0;
    return tap;
}

void UpgradablePanel::EndPressAfterSlide() {
    // A press that never became a hold (a scroll of the list, a look cell) has nothing to end.
    if (!isClicking && timer == 0) return;
    // Set only around OnPointerUp, where ReleaseHold reads it to refuse the tap. The resets
    // afterwards also cover an override that does not call ReleaseHold.
    slid = true;
    OnPointerUp();
    slid = false;
    isClicking = false;
    timer = 0;
}

void UpgradeButtonInput::OnPointerDown(const engine::PointerEvent&) {
    if (panel) panel->OnPointerDown();
}

void UpgradeButtonInput::OnPointerUp(const engine::PointerEvent& e) {
    if (!panel) return;
    if (e.dragging) {
        panel->EndPressAfterSlide();
    } else {
        panel->OnPointerUp();
    }
}

void UpgradablePanel::ResetPanels() {
    engine::Object* list = GetObject().Parent();
    if (!list) {
        ResetInfo();
        return;
    }
    for (UpgradablePanel* panel : list->GetComponentsInChildren<UpgradablePanel>()) {
        panel->ResetInfo();
    }
}

void UpgradablePanel::SizePump() {
    engine::Object& self = GetObject();
    if (pump.IsPlaying()) {
        // A running punch is stopped and its scale undone first, so that quick purchases during a
        // hold do not start from a half-scaled panel.
        pump.Kill();
        self.GetTransform().SetLocalScale({1, 1});
    }
    pump = engine::PunchScale(self, {kPumpSize, kPumpSize}, kPumpSeconds, 0, 1);
}

void UpgradablePanel::PlayUpgradeSound() {
    if (SoundManager::instance) SoundManager::instance->PlayFX(kUpgradeSound, kUpgradeVolume);
}

}  // namespace pixling
