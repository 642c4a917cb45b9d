/*
 * Offers the player an ad for crystals or a relic and passes a yes on to AdManager. SetInfo must
 * come before the popup is used, since it stores the type that ShowRewardedAd reads when the yes
 * button is pressed. The popup grants nothing for the ad itself. TimeTwice and ResetSkillCool act
 * at once, without an ad.
 */
#include "services/ad_popup.h"

#include "economy/time_manager.h"
#include "numbers/skill_sheet.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/video/picture.h"
#include "presentation/text_manager.h"
#include "progression/skill_button.h"
#include "services/save_manager.h"

namespace pixling {

void AdPopup::OnCreate() {
    // The popup stays in the scene: its buttons hide it rather than destroy it.
    if (noButton) noButton->onClick.AddListener([this] { GetObject().SetActive(false); });
    if (okButton) okButton->onClick.AddListener([this] { ShowRewardedAd(); });
}

void AdPopup::OnEnable() {
    // Moves the popup behind its siblings in order, so later ones do not precede it in the list,
    // before the base class does its own enabling.
    GetObject().SetAsLastSibling();
    GotchaPopup::OnEnable();
}

void AdPopup::SetInfo(RewardType type) {
    rType = type;
    // For the other types the texts and icon stay as they were, and ShowRewardedAd then starts no
    // ad and just hides the popup.
    if (type != RewardType::relic && type != RewardType::crystal) return;
    engine::Content& content = GetScene().GetContent();
    const bool relic = type == RewardType::relic;
    GotchaPopup::SetInfo(
        TextManager::Translate(relic ? "RewardedADPopupTitle1" : "RewardedADPopupTitle0"),
        kPlainRank, engine::FindSprite(content, relic ? "Icon/Qmark" : "Icon/diamond"),
        relic ? "" : "+" + std::to_string(AdManager::kCrystalOffer),
        TextManager::Translate("RewardedADPopupInfo"));
}

void AdPopup::ShowRewardedAd() {
    if (AdManager::instance) {
        if (rType == RewardType::relic) AdManager::instance->ShowRewardedADRelic();
        if (rType == RewardType::crystal) AdManager::instance->ShowRewardedADCrystal();
    }
    GetObject().SetActive(false);
}

void AdPopup::TimeTwice() {
    // A manager assigned to `tm` takes precedence over the global one.
    TimeManager* time = tm ? tm : TimeManager::instance;
    if (time) time->ChangeTimeScale(kTimeTwiceScale, kTimeTwiceSeconds);
}

// Works through the buttons under the canvas rather than the whole sheet. Unlike
// AdManager::SkillReset it spares no row and clears only the two times, leaving the on state
// alone.
void AdPopup::ResetSkillCool() {
    if (!mainCanvas) return;
    for (SkillButton* button : mainCanvas->GetComponentsInChildren<SkillButton>(true)) {
        SkillSheetData& skill = button->Skill();
        skill.SetLastended(0);
        skill.SetLastused(0);
    }
    if (SaveManager::instance) SaveManager::instance->SaveSkills();
}

}  // namespace pixling
