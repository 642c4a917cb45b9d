#pragma once
// A cell of an upgrade list: bound to one row of a data sheet by the recycling scroll list, it
// shows the row's level, title, explanation and price and carries an upgrade button. A tap on
// the button buys one level; holding it buys repeatedly, faster the longer it is held. The
// button looks enabled only while the upgrade is affordable and below the maximum.
//
// The kinds (abilities, skills, field objects, relic ranks, and the panels of other screens)
// override the virtual operations; the press-and-hold schedule and the button's look live here.

#include <array>
#include <cstdint>
#include <string>

#include "economy/economy_seams.h"
#include "platform/motion/tween.h"
#include "platform/ui/events.h"
#include "platform/ui/scroll_list.h"
#include "presentation/ui_holder.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace pixling {

class UpgradablePanel : public UIHolder, public engine::ScrollCell, public InfoPanel {
public:
    // Frames of a press before the hold starts buying, and before it buys every frame.
    static constexpr int32_t kHoldStarts = 30;
    static constexpr int32_t kHoldFullSpeed = 90;
    // A release within this many frames of the press is a tap.
    static constexpr int32_t kTapFrames = 31;
    static constexpr const char* kUpgradeSound = "Audio/FX/upgrade";
    static constexpr float kUpgradeVolume = 0.5f;
    static constexpr float kPumpSize = 0.02f;
    static constexpr float kPumpSeconds = 0.2f;

    engine::Label* TextInfo = nullptr;
    engine::Image* Icon = nullptr;
    engine::Image* UpgradeButton = nullptr;  // receives pointer input only while enabled
    engine::Label* Price = nullptr;
    bool isClicking = false;
    int32_t timer = 0;
    // Picture paths: [0] the enabled look, [1] the disabled look.
    std::array<std::string, 2> buttonSprites;

    void ScrollCellIndex(int) override {}
    // Recomputes the price, icons and texts.
    virtual void ResetInfo() {}
    // After a wave ends, a loss, a reward or an evolution.
    void RefreshInfo() override { ResetInfo(); }
    // Buys one level when affordable (checked inside).
    virtual void Upgrade() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    // The press became a drag of the list: no tap purchase, but a hold that bought levels ends
    // exactly as a release in place does (stats applied, levels and money saved).
    void EndPressAfterSlide();

    // ResetInfo of every active panel beside this one (the visible cells of its list).
    void ResetPanels();
    // The purchase feedback: a small punch of the scale.
    void SizePump();

    bool ButtonOn() const;

protected:
    // Whether the upgrade can be bought now (price within the money, below the maximum).
    virtual bool Available() { return false; }
    virtual bool BelowMax() const { return false; }
    // Whether running out of money ends a hold for good (else it resumes when affordable).
    virtual bool HoldEndsWhenUnaffordable() const { return true; }
    // Whether the panel is bound to a row yet.
    virtual bool Bound() const { return false; }

    void OnEnable() override;
    void OnFrame() override;

    void SetButton(bool on);
    // isClicking = true.
    void PressHold();
    // Ends a press: a tap buys one level (when below the maximum or `anyLevel`); returns
    // whether it was a tap. A press that slid is never a tap.
    bool ReleaseHold(bool anyLevel = false);
    void PlayUpgradeSound();

private:
    void HoldStep();
    engine::Tween pump;
    bool slid = false;  // the press being released turned into a drag
};

// The upgrade button's press and release, passed to the panel it belongs to. A press that
// turns into a drag (scrolling the list) is no tap.
class UpgradeButtonInput : public engine::Component,
                           public engine::PointerDownHandler,
                           public engine::PointerUpHandler {
public:
    UpgradablePanel* panel = nullptr;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
};

}  // namespace pixling
