/*
 * Shows a reward popup that holds a pause of the game for as long as it is enabled. OnEnable
 * enters the popup in a shared list and stops time, and OnDisable undoes both. Showing searches
 * that list from its end to find the newest popup of a scene. The OK button destroys the popup's
 * object.
 */
#include "progression/gotcha_popup.h"

#include <algorithm>

#include "economy/time_manager.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "presentation/sound_manager.h"

namespace pixling {

GotchaPopup* GotchaPopup::Open(engine::Object& canvas) {
    engine::Scene& scene = canvas.GetScene();
    GotchaPopup* popup = nullptr;
    // The callback writes to a local by reference, so Build has to run it before returning for the
    // result to be set.
    scene.Build(
        [&] { popup = scene.Instantiate(kTemplatePath, &canvas)->GetComponent<GotchaPopup>(); });
    return popup;
}

void GotchaPopup::OnCreate() {
    if (okButton) okButton->onClick.AddListener([this] { SelfDestroy(); });
}

std::vector<GotchaPopup*>& GotchaPopup::ShowingList() {
    static std::vector<GotchaPopup*> showing;
    return showing;
}

// Does nothing when the popup is not listed, so enabling, disabling and destruction can all call
// it.
void GotchaPopup::Forget() {
    auto& list = ShowingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

GotchaPopup* GotchaPopup::Showing(const engine::Scene& scene) {
    const auto& list = ShowingList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (&(*it)->GetScene() == &scene) return *it;
    }
    return nullptr;
}

GotchaPopup::~GotchaPopup() {
    // The list holds raw pointers, so a destroyed popup must not stay in it.
    Forget();
}

void GotchaPopup::OnEnable() {
    // Removing first keeps a single entry per popup and moves a re-enabled one to the end, as the
    // newest.
    Forget();
    ShowingList().push_back(this);
    if (SoundManager::instance) SoundManager::instance->PlayFX(kOpenSound);
    if (TimeManager::instance) {
        TimeManager::instance->StopTime();
        pausing = true;
    }
}

// Closes only the pause this popup opened, even when the time manager came or went meanwhile.
void GotchaPopup::OnDisable() {
    Forget();
    if (pausing && TimeManager::instance) TimeManager::instance->ResumeTime();
    pausing = false;
}

void GotchaPopup::SetInfo(const std::string& title, int rank, const engine::Sprite* img,
                          const std::string& level, const std::string& info) {
    // Must come before the lookup in holders, which has four entries: -1 or 4 becomes 3.
    if (rank < 0 || rank >= kRanks) rank = kPlainRank;
    if (titleText) titleText->SetText(title);
    if (iconBG) iconBG->SetSprite(holders[rank]);
    if (icon) icon->SetSprite(img);
    if (levelText) levelText->SetText(level);
    if (infoText) infoText->SetText(info);
}

void GotchaPopup::SetTextSize() {
    if (infoText) infoText->fontSize = kInfoFontSize;
}

void GotchaPopup::SelfDestroy() {
    GetScene().Destroy(&GetObject());
}

}  // namespace pixling
