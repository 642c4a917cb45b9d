#pragma once
// The tab bar: a row of connected buttons, each showing one page. Clicking a button hides the
// pages of its bar and shows its own, selected look and colour on it, the others deselected.

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "presentation/ui_holder.h"

namespace engine {
class Button;
class Image;
class Label;
class Object;
}  // namespace engine

namespace pixling {

class ConnectedButton;

class ButtonBar : public UIHolder {
public:
    std::vector<ConnectedButton*> buttons;
    // Clicking the selected button again closes its page (the field behind stays visible).
    bool toggles = false;

    // Closes the open page, if any, and shows every button deselected.
    void CloseAll();

protected:
    void OnCreate() override;
};

class ConnectedButton : public UIHolder {
public:
    static constexpr const char* kClickSound = "Audio/FX/normalButton";

    engine::Color selCol = engine::Color::White();
    engine::Color deselCol{0.7f, 0.7f, 0.75f, 1};
    std::string selected, deselected;  // sprite paths
    engine::Image* img = nullptr;
    engine::Label* tmp = nullptr;
    engine::Button* button = nullptr;
    engine::Object* connected = nullptr;  // the page it shows
    std::string origin;                   // text key of its label
    // The first button of the bar opens its page at start.
    bool selectFirst = true;

    void ButtonClick();
    void ResetText() override;
    bool IsSelected() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    friend class ButtonBar;
    void Select(bool playSound);
    void Deselect();
    ButtonBar* Bar() const;
};

}  // namespace pixling
