#pragma once
// The falling gift's ad offer: a reward popup with a yes and a no button. Yes shows the ad of
// the offer (crystals or a relic), no closes it; the game is paused while it shows.

#include "presentation/ui_holder.h"
#include "progression/gotcha_popup.h"
#include "services/ad_manager.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace pixling {

class TimeManager;

class AdPopup : public GotchaPopup {
public:
    static constexpr int kTimeTwiceScale = 2;
    static constexpr int kTimeTwiceSeconds = 60;

    engine::Button* noButton = nullptr;
    TimeManager* tm = nullptr;
    engine::Object* mainCanvas = nullptr;  // holds the skill buttons
    RewardType rType = RewardType::crystal;

    // Prepares the offer; shown for crystal and relic, the other types only remember it.
    void SetInfo(RewardType type);
    // The offer's ad (its reward comes from the ad manager), then the popup hides.
    void ShowRewardedAd();
    // Double game speed for a minute, at once.
    void TimeTwice();
    // Every skill button's skill is ready again, at once.
    void ResetSkillCool();

protected:
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace pixling
