/*
 * Runs a row of tab buttons in which selecting one first deselects the whole bar, then shows the
 * chosen page. The bar gathers its buttons on creation, and each button looks up its bar through
 * its parents when needed. A button without a bar deselects only itself first.
 */
#include "presentation/button_bar.h"

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "presentation/sound_manager.h"
#include "presentation/text_manager.h"

namespace pixling {

void ButtonBar::OnCreate() {
    buttons = GetObject().GetComponentsInChildren<ConnectedButton>();
}

void ButtonBar::CloseAll() {
    for (ConnectedButton* button : buttons) button->Deselect();
}

void ConnectedButton::OnCreate() {
    // With no key set, the label's initial text serves as the key. It is captured here, before
    // ResetText overwrites the label with the translation.
    if (origin.empty() && tmp) origin = tmp->Text();
}

void ConnectedButton::OnEnable() {
    if (!origin.empty()) ResetText();
}

void ConnectedButton::ResetText() {
    if (tmp && TextManager::instance) tmp->SetText(TextManager::instance->GetText(origin));
}

ButtonBar* ConnectedButton::Bar() const {
    return GetObject().GetComponentInParent<ButtonBar>();
}

void ConnectedButton::OnStart() {
    ResetText();
    if (button) button->onClick.AddListener([this] { ButtonClick(); });
    ButtonBar* bar = Bar();
    // Only the first button in the gathered order opens its page at start, and it does so without
    // the click sound.
    if (selectFirst && bar && !bar->buttons.empty() && bar->buttons.front() == this) {
        Select(false);
    }
}

bool ConnectedButton::IsSelected() const {
    return connected && connected->ActiveSelf();
}

void ConnectedButton::Deselect() {
    if (connected) connected->SetActive(false);
    if (img && !deselected.empty()) img->SetSprite(deselected);
    if (tmp) tmp->color = deselCol;
}

void ConnectedButton::Select(bool playSound) {
    ButtonBar* bar = Bar();
    // Must be read before the loop below, which hides the page and would make IsSelected false.
    const bool closes = bar && bar->toggles && IsSelected();
    if (bar) {
        for (ConnectedButton* other : bar->buttons) other->Deselect();
    } else {
        Deselect();
    }
    if (playSound && SoundManager::instance) SoundManager::instance->PlayFX(kClickSound);
    // On a toggling bar, clicking the open button stops here, leaving every button of the bar
    // deselected.
    if (closes) return;
    if (tmp) tmp->color = selCol;
    if (img && !selected.empty()) img->SetSprite(selected);
    if (connected) connected->SetActive(true);
}

void ConnectedButton::ButtonClick() {
    Select(true);
}

}  // namespace pixling
