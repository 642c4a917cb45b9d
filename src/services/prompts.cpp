/*
 * Fills the yes/no prompts with text and binds their two buttons anew for each question. Every way
 * of asking clears the old click handlers first, so a click answers just the latest question. The
 * exit prompt binds itself when it is enabled, and ties the stopping and resuming of the game time
 * to being shown and hidden.
 */
#include "services/prompts.h"

#include "economy/time_manager.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "presentation/text_manager.h"
#include "services/save_manager.h"

namespace pixling {

void CloudPopup::ResetText() {
    if (noText) noText->SetText(TextManager::Translate("No"));
    if (yesText) yesText->SetText(TextManager::Translate("Yes"));
}

void CloudPopup::ClearButtons() {
    if (noButton) noButton->onClick.RemoveAllListeners();
    if (yesButton) yesButton->onClick.RemoveAllListeners();
}

void CloudPopup::Hide() {
    GetObject().SetActive(false);
}

void CloudPopup::SetData(bool toSave) {
    ResetText();
    ClearButtons();
    if (infoText)
        infoText->SetText(TextManager::Translate(toSave ? "CloudSaveInfo" : "CloudLoadInfo"));
    if (yesButton) {
        yesButton->onClick.AddListener([this, toSave] {
            // Looked up at the click, so the callbacks may be connected after the prompt was
            // prepared.
            const std::function<void()>& go = toSave ? cloudSave : cloudLoad;
            if (go) go();
            Hide();
        });
    }
    if (noButton) noButton->onClick.AddListener([this] { Hide(); });
}

void CloudPopup::Ask(const std::string& question, std::function<void()> yes,
                     std::function<void()> no) {
    ResetText();
    ClearButtons();
    if (infoText) infoText->SetText(question);
    if (yesButton) {
        yesButton->onClick.AddListener([this, yes = std::move(yes)] {
            // Hiding comes first; done after yes, it would also close a prompt that yes had just
            // shown here.
            Hide();
            if (yes) yes();
        });
    }
    if (noButton) {
        noButton->onClick.AddListener([this, no = std::move(no)] {
            Hide();
            if (no) no();
        });
    }
    GetObject().SetActive(true);
    GetObject().SetAsLastSibling();
}

void ExitPopup::SetData(bool /*toSave*/) {
    ResetText();
    ClearButtons();
    if (infoText) infoText->SetText(TextManager::Translate("ExitMessage"));
    if (yesButton) {
        yesButton->onClick.AddListener([this] {
            if (quit) quit();
        });
    }
    if (noButton) noButton->onClick.AddListener([this] { Hide(); });
}

void ExitPopup::OnEnable() {
    SetData(true);
    // The flag pairs each StopTime with one ResumeTime: a repeated enable does not stop the time
    // twice, and OnDisable resumes only what this prompt stopped.
    if (TimeManager::instance && !pausing) {
        TimeManager::instance->StopTime();
        pausing = true;
    }
    if (SaveManager::instance) SaveManager::instance->SaveOnExit();
    // In front of its siblings: the last child is drawn on top.
    GetObject().SetAsLastSibling();
}

void ExitPopup::OnDisable() {
    if (pausing && TimeManager::instance) TimeManager::instance->ResumeTime();
    pausing = false;
}

}  // namespace pixling
