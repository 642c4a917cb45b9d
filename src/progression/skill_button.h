#pragma once
// One of the five skill buttons of the battle screen. A press starts the skill of the row with
// the button's index: its effect is on for its lasting time (the character and the pixel
// economy read the row's Ison), then it cools down, the remaining time counting down on the
// button, until it can be pressed again. The state lives in the skill row, so it survives a
// restart. The fifth button starts no skill: it offers the rewarded ad that resets the others.

#include <cstdint>
#include <functional>

#include "presentation/ui_holder.h"

namespace engine {
class Button;
class Label;
class Object;
}  // namespace engine

namespace pixling {

class IntegerVariable;
class SkillSheet;
class SkillSheetData;
class Timer;

class SkillButton : public UIHolder {
public:
    static constexpr int kAdButton = 4;
    // The doubled-value skill: its start and its end change what a particle is worth.
    static constexpr int kValueSkillButton = 1;
    static constexpr const char* kPressSound = "Audio/FX/skillButton";

    SkillSheet* skillDB = nullptr;
    Timer* t = nullptr;
    engine::Label* timerText = nullptr;
    // What shows and hides with the timer (the label's own object when not set).
    engine::Object* timerRoot = nullptr;
    // Shown while the effect is on, so a running skill does not look like one cooling down.
    engine::Object* runningMark = nullptr;
    IntegerVariable* Skillful = nullptr;  // achievement counter, +1 per start
    engine::Button* skillButton = nullptr;
    int id = 0;
    // The ad button's press: show the rewarded ad that resets the skills (set by the scene).
    std::function<void()> askForAd;

    SkillSheetData& Skill() const;

    void OnClick();
    // Starts the timing of the advertisement row without a sound, once its ad was watched.
    void AdButtonUpdate();

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void StartSkill();
    void SetTimerShown(bool shown);
    int32_t Now() const;
};

}  // namespace pixling
