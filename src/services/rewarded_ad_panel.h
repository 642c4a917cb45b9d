#pragma once
// One cell of the ad list: an offer (crystals, or minutes of double speed) with its button.
// While the offer cools down the button is locked and the remaining time counts down in place
// of the ad mark; the cool-down is counted on the shared clock, so it survives a restart.

#include <string>

#include "progression/upgradable_panel.h"

namespace engine {
class Button;
class Label;
class Object;
}  // namespace engine

namespace pixling {

class IntegerList;
class RewardedAdSheet;
class RewardedAdSheetData;
class Timer;

class RewardedADPanel : public UpgradablePanel {
public:
    static constexpr const char* kCrystalIcon = "Icon/diamond";
    static constexpr const char* kTimeIcon = "FieldObject/sandglass#0";

    engine::Button* But = nullptr;
    RewardedAdSheet* db = nullptr;
    RewardedAdSheetData* data = nullptr;
    int id = -1;
    IntegerList* lastADShownTimes = nullptr;
    engine::Object* ADIcon = nullptr;
    engine::Label* timerText = nullptr;
    Timer* t = nullptr;

    void ScrollCellIndex(int index) override;
    void ResetInfo() override;
    void ResetText() override;

    // Seconds of cool-down left; 0 when the offer can be watched.
    int Remaining() const;

protected:
    bool Bound() const override { return data != nullptr; }
    void OnCreate() override;
    void OnFrame() override;

private:
    void ShowCoolDown(bool cooling);
    void ShowRemaining(int seconds);

    int shownSeconds = -1;  // the countdown's second now on the label
};

}  // namespace pixling
