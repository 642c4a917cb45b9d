#pragma once
// Buttons and sliders. Both tint their target graphic (the graphic on their
// own object unless set) while pressed and while not interactable.

#include "platform/core/component.h"
#include "platform/ui/events.h"
#include "platform/ui/listeners.h"

namespace engine {

class Graphic;
class Image;

struct ColorTint {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    Listeners<> onClick;
    Graphic* targetGraphic = nullptr;
    ColorTint tint;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Runs the click listeners as a pointer click would (when interactable).
    void Click();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState();
    Graphic* Target();

    bool interactable_ = true;
    bool pressed_ = false;
};

// A horizontal slider: the pointer's position along its rectangle sets the
// value between minValue and maxValue; the fill image shows the fraction.
class Slider : public Component, public PointerDownHandler, public DragHandler {
public:
    Listeners<float> onValueChanged;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Image* fill = nullptr;     // a filled image, its fill amount follows the value
    Object* handle = nullptr;  // moved along the slider's width to the value

    float Value() const { return value_; }
    // Clamps (and rounds for whole numbers); the listeners run when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;

    void OnPointerDown(const PointerEvent& e) override;
    bool UseDragThreshold() const override { return false; }
    void OnDrag(const PointerEvent& e) override;

private:
    float Clamp(float value) const;
    void FromPointer(Vec2 screen);
    void ShowValue();

    float value_ = 0;
};

}  // namespace engine
