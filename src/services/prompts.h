#pragma once
// The two yes/no prompts of the game. CloudPopup asks before a cloud save or load; ExitPopup,
// shown by the back key, saves everything the moment it opens and offers to quit.

#include <functional>
#include <string>

#include "presentation/ui_holder.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace pixling {

class CloudPopup : public UIHolder {
public:
    engine::Label* infoText = nullptr;
    engine::Button* noButton = nullptr;
    engine::Button* yesButton = nullptr;
    engine::Label* noText = nullptr;
    engine::Label* yesText = nullptr;

    // The cloud copy's two directions (the cloud save connects them); none: yes only closes.
    std::function<void()> cloudSave;
    std::function<void()> cloudLoad;

    // Prepares the prompt for a cloud save (true) or load (false); does not show it.
    virtual void SetData(bool toSave);
    void ResetText() override;
    void Hide();
    // Asks `question` (both copies side by side); yes runs `yes`, no runs `no`, both close.
    void Ask(const std::string& question, std::function<void()> yes, std::function<void()> no = {});

protected:
    // Both buttons lose every click handler.
    void ClearButtons();
};

class ExitPopup : public CloudPopup {
public:
    // Ends the program (Application::Quit in the scene).
    std::function<void()> quit;

    // The exit question; the argument is ignored.
    void SetData(bool toSave) override;

protected:
    // Opening stops the game time and saves; closing resumes the time.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool pausing = false;
};

}  // namespace pixling
