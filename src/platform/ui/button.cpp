/*
 * Keeps the state of buttons and sliders and shows it on other elements. Button handlers change
 * its flags, then ShowState derives the tint from them; pointer clicks and calls from code both
 * pass through Click. A slider turns a pointer position into a fraction and then a value for
 * SetValue, and ShowValue places fill and handle from the stored value.
 */
#include "platform/ui/button.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {

Graphic* Button::Target() {
    return targetGraphic ? targetGraphic : GetObject().GetComponent<Graphic>();
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    // Without this the pressed tint would return if the button became interactable again before
    // the release.
    if (!on) pressed_ = false;
    ShowState();
}

void Button::ShowState() {
    Graphic* g = Target();
    if (!g) return;
    g->stateTint = !interactable_ ? tint.disabled : pressed_ ? tint.pressed : tint.normal;
}

void Button::Click() {
    if (interactable_ && IsActiveAndEnabled()) onClick.Invoke();
}

void Button::OnEnable() {
    ShowState();
}

void Button::OnDisable() {
    pressed_ = false;
    ShowState();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable_) return;
    pressed_ = true;
    ShowState();
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ShowState();
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through std::clamp and, being unequal to itself, make SetValue notify every
    // time.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    float v = Clamp(value);
    bool changed = v != value_;
    value_ = v;
    ShowValue();
    if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp(value);
    ShowValue();
}

// Reversed bounds work too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
float Slider::NormalizedValue() const {
    float range = maxValue - minValue;
    return range == 0 ? 0 : (value_ - minValue) / range;
}

void Slider::ShowValue() {
    float t = NormalizedValue();
    if (fill) fill->SetFillAmount(t);
    if (handle) {
        Rect r = RectTransform::LocalRectOf(GetObject());
        Vec2 at = handle->GetTransform().LocalPosition();
        handle->GetTransform().SetLocalPosition({r.x + r.w * t, at.y});
    }
}

void Slider::FromPointer(Vec2 screen) {
    if (!interactable) return;
    std::optional<Vec2> local = ScreenToLocal(GetObject(), screen);
    Rect r = RectTransform::LocalRectOf(GetObject());
    if (!local || r.w <= 0) return;
    // With r.x = -100 and r.w = 200, a local x of 50 gives 0.75; on a 0 to 10 slider that is 7.5,
    // stored as 8 for whole numbers. Positions past either end stick to that end.
    float t = std::clamp((local->x - r.x) / r.w, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    FromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    FromPointer(e.position);
}

}  // namespace engine
