/*
 * Looks the label's text up by key on each enable and on ResetText, leaving the label alone while
 * there is no text manager.
 */
#include "presentation/simple_translater.h"

#include "platform/ui/label.h"
#include "presentation/text_manager.h"

namespace pixling {

void SimpleTranslater::OnEnable() {
    ResetText();
}

void SimpleTranslater::ResetText() {
    if (tmp && TextManager::instance) tmp->SetText(TextManager::instance->GetText(origin));
}

}  // namespace pixling
