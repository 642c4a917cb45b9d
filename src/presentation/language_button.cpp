/*
 * Switches the language on a click and moves the selected look within the button's group. At
 * start, the look comes from comparing the button's id with the text manager's current language.
 */
#include "presentation/language_button.h"

#include <vector>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "presentation/text_manager.h"

namespace pixling {

void LanguageButton::OnStart() {
    if (button) clickListener_ = button->onClick.AddListener([this] { onClick(); });
    Selected(TextManager::instance && TextManager::instance->languageKey == id);
}

void LanguageButton::OnDestroy() {
    // The listener captures this, so it must not stay on the button after this component is gone.
    // A zero id means none was added.
    if (button && clickListener_) button->onClick.RemoveListener(clickListener_);
}

void LanguageButton::Selected(bool isSelected) {
    const int look = isSelected ? 1 : 0;
    if (bg) bg->SetSprite(sprites[look]);
    if (text) text->color = textCols[look];
}

void LanguageButton::onClick() {
    if (TextManager::instance) TextManager::instance->LanguageChange(id);
    if (engine::Object* group = GetObject().Parent()) {
        for (LanguageButton* other : group->GetComponentsInChildren<LanguageButton>()) {
            if (other->IsActiveAndEnabled()) other->Selected(false);
        }
    }
    // Comes after the loop, which can clear this button along with its siblings.
    Selected(true);
}

}  // namespace pixling
