/*
 * Connects small widgets to the objects, settings and numbers they control. Button clicks show or
 * hide an object, or store a setting and mark the chosen switch in its group. The switches read
 * their stored setting in OnStart to show the right one as chosen. The counter label is fed by its
 * asset, while the decoration redraws itself each frame.
 */
#include "presentation/widgets.h"

#include <cmath>

#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "presentation/sound_manager.h"

namespace pixling {

void SimpleConnectedButton::OnCreate() {
    if (auto* button = GetObject().GetComponent<engine::Button>()) {
        // Clicked is virtual, so this one registration also serves the derived close button.
        button->onClick.AddListener([this] { Clicked(); });
    }
}

void SimpleConnectedButton::Clicked() {
    if (!connected) return;
    connected->SetActive(!connected->ActiveSelf());
    if (SoundManager::instance) SoundManager::instance->PlayFX("Audio/FX/normalButton");
    if (onToggle) onToggle(connected->ActiveSelf());
}

void SimpleShutdownButton::Clicked() {
    if (!connected) return;
    connected->SetActive(false);
    if (SoundManager::instance) SoundManager::instance->PlayFX("Audio/FX/normalButton");
    if (onToggle) onToggle(false);
}

void SelectInGroup(LanguageButton& selected) {
    if (engine::Object* group = selected.GetObject().Parent()) {
        for (LanguageButton* other : group->GetComponentsInChildren<LanguageButton>(true)) {
            // The whole group is cleared first, `selected` included, and `selected` is marked
            // last; the other order would leave nothing chosen.
            other->Selected(false);
        }
    }
    selected.Selected(true);
}

void PushButton::OnStart() {
    LanguageButton::OnStart();
    const bool push = store && store->Load<bool>(kPushKey, false);
    // Chosen when the button's meaning matches the stored state: with push false, id 0 gives false
    // and id 1 gives true, so "off" is lit.
    Selected((id == 0) == push);
}

void PushButton::onClick() {
    const bool on = id == 0;
    if (registerDevice) registerDevice(on);
    if (store) store->Save(kPushKey, on);
    SelectInGroup(*this);
}

void SwipeControlButton::OnStart() {
    LanguageButton::OnStart();
    // Without a store or a saved value, direction 1 counts as chosen.
    const int32_t control = store ? store->Load<int32_t>(kControlKey, 1) : 1;
    Selected(control == id);
}

void SwipeControlButton::onClick() {
    if (store) store->Save(kControlKey, id);
    if (setDirection) setDirection(id);
    SelectInGroup(*this);
}

void ResourceViewer::OnCreate() {
    if (!toShow) return;
    if (auto* label = GetObject().GetComponent<engine::Label>()) {
        toShow->showText = [label](const std::string& text) { label->SetText(text); };
        toShow->toShow = true;
    }
    // Writes the value back unchanged so that the label shows it at once; the callback therefore
    // has to be set before this line.
    toShow->SetValue(toShow->Value());
}

void Rotate::OnStart() {
    angle = {0, 0};
    baseScale = GetObject().GetTransform().LocalScale();
}

void Rotate::OnFrame() {
    // The remainder keeps the angle below 360, so the float does not lose precision over a long
    // run. A frame of 0.02 s adds 2 degrees.
    angle.y = std::fmod(angle.y + kDegreesPerSecond * GetTime().deltaTime, 360.0f);
    // A 2D view shows a turn about the y axis as the width folding and unfolding.
    const float fold = std::cos(angle.y * 3.14159265f / 180.0f);
    // Scales from the size saved in OnStart, so the folding does not add up over frames. At 60
    // degrees the width is half; between 90 and 270 it is negative, which mirrors the picture.
    GetObject().GetTransform().SetLocalScale({baseScale.x * fold, baseScale.y});
}

}  // namespace pixling
