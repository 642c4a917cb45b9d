#pragma once
// Small screen components: toggle and close buttons, the push-message and control-direction
// switches of the settings screen, a resource counter label and a spinning decoration.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "presentation/language_button.h"
#include "presentation/ui_holder.h"

namespace engine {
class Button;
class Label;
class Object;
class SaveStore;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;

// Its button shows and hides `connected`.
class SimpleConnectedButton : public engine::Component {
public:
    engine::Object* connected = nullptr;
    // Runs after each click with whether `connected` is now shown.
    std::function<void(bool)> onToggle;

protected:
    void OnCreate() override;
    virtual void Clicked();
};

// Its button only hides `connected` (a page's close button).
class SimpleShutdownButton : public SimpleConnectedButton {
protected:
    void Clicked() override;
};

// "On" (id 0) or "off" (any other id) of the push messages; the choice is kept under "push".
class PushButton : public LanguageButton {
public:
    static constexpr const char* kPushKey = "push";

    engine::SaveStore* store = nullptr;
    // Registers (true) or removes (false) this device with the game backend.
    std::function<void(bool)> registerDevice;

    void onClick() override;

protected:
    void OnStart() override;
};

// The control direction it selects (1 slingshot, -1 swipe), kept under "control".
class SwipeControlButton : public LanguageButton {
public:
    static constexpr const char* kControlKey = "control";

    engine::SaveStore* store = nullptr;
    // The character's direction; takes effect on the next drag.
    std::function<void(int)> setDirection;

    void onClick() override;

protected:
    void OnStart() override;
};

// Shows a big-number asset on the label of its own object, now and after every change.
class ResourceViewer : public UIHolder {
public:
    BigIntegerVariable* toShow = nullptr;

protected:
    void OnCreate() override;
};

// Turns 100 degrees per game second about its y axis (stands still while the game is paused).
class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100;
    engine::Vec2 angle;  // x unused; y the current angle in degrees

    float Angle() const { return angle.y; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Vec2 baseScale{1, 1};
};

// Shows `selected` as the chosen one of the switch buttons below its parent.
void SelectInGroup(LanguageButton& selected);

}  // namespace pixling
