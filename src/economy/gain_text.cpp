#include "economy/gain_text.h"

#include <algorithm>

#include "economy/character_data.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/motion/tween_system.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace pixling {

void GainText::OnCreate() {
    if (!tmp) tmp = GetObject().GetComponentInChildren<engine::Label>(true);
    if (tmp) textHome = tmp->GetTransform().LocalPosition();
    if (shadow) shadowHome = shadow->GetTransform().LocalPosition();
}

// Numbers shown at one place in quick succession spread a little instead of stacking: the
// labels move off the number's place by a small random amount (the place itself stays).
void GainText::Spread() {
    const float scale = GetTransform().LossyScale().x;
    if (scale <= 0) return;
    engine::Random& random = GetScene().GetRandom();
    const engine::Vec2 shift =
        engine::Vec2{random.Range(-kSpread.x, kSpread.x), random.Range(0.0f, kSpread.y)} *
        (1 / scale);
    if (tmp && &tmp->GetObject() != &GetObject()) {
        tmp->GetTransform().SetLocalPosition(textHome + shift);
    }
    if (shadow && &shadow->GetObject() != &GetObject()) {
        shadow->GetTransform().SetLocalPosition(shadowHome + shift);
    }
}

engine::Rect GainText::TextBox() {
    if (!tmp) return {};
    const engine::Rect& b = tmp->Layout().bounds;
    if (b.Empty()) return {};
    const engine::Rect rect = engine::RectTransform::LocalRectOf(tmp->GetObject());
    const engine::Vec2 scale = tmp->GetTransform().LossyScale();
    const engine::Vec2 at = tmp->GetTransform().Position();
    // Layout bounds run down from the rectangle's top edge.
    return {at.x + (rect.x + b.x) * scale.x, at.y + (rect.YMax() - b.y - b.h) * scale.y,
            b.w * scale.x, b.h * scale.y};
}

void GainText::Lift(float world) {
    const float scale = GetTransform().LossyScale().y;
    if (scale <= 0) return;
    const engine::Vec2 up{0, world / scale};
    for (engine::Label* label : {tmp, shadow}) {
        if (!label || &label->GetObject() == &GetObject()) continue;
        engine::Transform& t = label->GetTransform();
        t.SetLocalPosition(t.LocalPosition() + up);
    }
}

engine::Color GainText::LabelColor() const {
    return tmp ? tmp->color : engine::Color::White();
}

void GainText::SetLabelColor(engine::Color c) {
    if (tmp) tmp->color = c;
    if (shadow) shadow->color = {0, 0, 0, c.a * kShadowAlpha};
}

void GainText::SetContent(const std::string& s) {
    SetLabelColor(cd ? cd->CurrentTheme() : engine::Color::White());
    if (tmp) tmp->SetText(s);
    if (shadow) shadow->SetText(s);
}

void GainText::SetContent(const BigInteger& toAdd) {
    SetContent("+" + toAdd.ToShortString());
}

void GainText::StartFade(const std::string& toAdd, bool isEnem, bool again) {
    SetContent(toAdd);
    if (isEnem) SetLabelColor(kEnemyYellow);
    Run(kGainSeconds, !again);
}

bool GainText::Shows(const std::string& text) const {
    return tmp && tmp->Text() == text;
}

void GainText::StartFade(const std::string& s, engine::Color c) {
    SetContent(s);
    SetLabelColor(c);
    Run(kRewardSeconds);
}

// A pooled text taken over while still fading starts again from its new place.
void GainText::Run(float seconds, bool spread) {
    fadeOut.Kill();
    target = nullptr;
    engine::Object& self = GetObject();
    if (spread) Spread();
    const float risen = self.GetTransform().Position().y + kRise;
    fadeOut = engine::MakeSequence(self);
    fadeOut.Append(engine::MoveY(self, risen, seconds))
        .Join(engine::FadeTo(self, labelColor, 0, seconds))
        .AppendCallback([&self] { self.SetActive(false); });
    fadeOut.SetDelay(kDelay);
    risenSeconds = -kDelay;
    riseSeconds = seconds;
}

void GainText::Follow(const engine::Object& followed, float ceilingY) {
    target = &followed;
    ceiling = ceilingY;
    fromTarget = GetTransform().Position() - followed.GetTransform().Position();
    // The place follows the target from now on; the rise is added frame by frame instead.
    GetScene().GetSystem<engine::TweenSystem>().KillOwnedBy(GetObject(), false);
    fadeOut = engine::MakeSequence(GetObject());
    engine::Object& self = GetObject();
    fadeOut.Append(engine::FadeTo(self, labelColor, 0, riseSeconds)).AppendCallback([&self] {
        self.SetActive(false);
    });
    fadeOut.SetDelay(kDelay);
    OnLateFrame();
}

void GainText::OnLateFrame() {
    if (!target) return;
    if (!target->ActiveInHierarchy()) {
        target = nullptr;  // it stays where it was last seen
        return;
    }
    risenSeconds += GetTime().deltaTime;
    const float rise = kRise * std::clamp(risenSeconds / riseSeconds, 0.0f, 1.0f);
    engine::Vec2 at = target->GetTransform().Position() + fromTarget + engine::Vec2{0, rise};
    // The labels sit inside the number's box; keep that whole box under the ceiling.
    const auto* box = GetObject().GetComponent<engine::RectTransform>();
    const float halfHeight =
        box ? box->size.y * 0.5f * GetTransform().LossyScale().y + kSpread.y : 0;
    at.y = std::min(at.y, ceiling - halfHeight);
    GetTransform().SetPosition(at);
}

}  // namespace pixling
