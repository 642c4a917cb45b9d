#pragma once
// One button of a language group: clicking it switches the language and
// shows it as the selected one of its group (the buttons under the same parent).

#include <cstdint>

#include "platform/core/math.h"
#include "presentation/ui_holder.h"

namespace engine {
class Button;
class Image;
class Label;
struct Sprite;
}  // namespace engine

namespace pixling {

class LanguageButton : public UIHolder {
public:
    engine::Button* button = nullptr;
    int32_t id = 0;  // the language it selects
    engine::Image* bg = nullptr;
    engine::Label* text = nullptr;
    const engine::Sprite* sprites[2] = {nullptr, nullptr};  // [0] not selected, [1] selected
    engine::Color textCols[2] = {engine::Color::White(), engine::Color::White()};

    void Selected(bool isSelected);
    // The click listener; derived buttons change what a click does.
    virtual void onClick();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    int clickListener_ = 0;
};

}  // namespace pixling
