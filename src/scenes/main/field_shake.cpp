#include "scenes/main/field_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/store/save_store.h"
#include "presentation/widgets.h"

namespace pixling {

void FieldShake::OnStart() {
    if (store) on_ = store->Load<bool>(kSettingKey, true);
}

void FieldShake::SetOn(bool on) {
    on_ = on;
    if (store) store->Save(kSettingKey, on);
    if (!on) Settle();
}

void FieldShake::Kick(float strength) {
    if (!on_ || strength <= 0) return;
    if (strength_ <= 0) rest_ = GetTransform().Position();
    // A rain of hits renews the shake only once the last one is half spent, or a busy wave would
    // blur the whole field; a heavier blow always comes through.
    if (strength_ > 0 && strength <= strength_ && age_ < kSeconds / 2) return;
    strength_ = strength;
    age_ = 0;
}

float FieldShake::Current() const {
    const float left = 1 - age_ / kSeconds;
    return left > 0 ? strength_ * left * left : 0;
}

void FieldShake::OnLateFrame() {
    if (strength_ <= 0) return;
    // Real time: the slow motion of aiming must not stretch a shake into a sway.
    age_ += GetTime().unscaledDeltaTime;
    if (age_ >= kSeconds) {
        Settle();
        return;
    }
    // Two unrelated wobbles give a jitter that never repeats a straight line.
    const float a = Current();
    offset_ = {a * std::sin(age_ * 97.0f), a * std::cos(age_ * 71.0f)};
    GetTransform().SetPosition(rest_ + offset_);
}

void FieldShake::OnDisable() {
    Settle();
}

void FieldShake::Settle() {
    if (strength_ > 0) GetTransform().SetPosition(rest_);
    strength_ = 0;
    age_ = 0;
    offset_ = {};
}

void ShakeButton::OnStart() {
    LanguageButton::OnStart();
    const bool on =
        shake ? shake->On() : !store || store->Load<bool>(FieldShake::kSettingKey, true);
    Selected((id == 0) == on);
}

void ShakeButton::onClick() {
    if (shake) {
        shake->SetOn(id == 0);
    } else if (store) {
        store->Save(FieldShake::kSettingKey, id == 0);
    }
    SelectInGroup(*this);
}

}  // namespace pixling
