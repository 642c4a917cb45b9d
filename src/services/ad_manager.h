#pragma once
// The rewarded ads of the game: the four offers of the ad list (each with its own cool-down),
// the relic and crystal offers of the falling gift, and the skill reset of the fifth skill
// button. Two networks serve them: the primary one, whose ad is loaded in advance, and the
// fallback, asked only when the primary has nothing loaded. Whichever shows the ad, the reward
// is the same and comes only for an ad watched to the end.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Object;
class RewardedAdNetwork;
class Settings;
enum class AdResult;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class IntegerList;
class LockHolderKeeper;
class RewardedAdSheet;
class SkillButton;
class SkillSheet;
class Timer;

enum class RewardType : int { TimeX2 = 0, cool = 1, crystal = 2, relic = 3 };

// Where the networks find the game: settings, so a phone build names its real units.
struct AdIds {
    std::string primaryApp = "pixling-house-primary";
    std::string primaryUnit = "pixling-rewarded";
    std::string primaryTestUnit = "pixling-rewarded-test";
    std::string fallbackGame = "pixling-house-fallback";
    std::string fallbackPlacement = "rewardedVideo";

    // The ids of `settings` ("ad_app_primary", "ad_unit_primary", "ad_unit_primary_test",
    // "ad_game_fallback", "ad_unit_fallback"), these defaults where a key is not set.
    static AdIds From(const engine::Settings& settings);
};

class AdManager : public engine::Component {
public:
    static AdManager* instance;

    static constexpr int kOffers = 4;
    static constexpr std::array<int, 2> kOfferCrystals = {200, 500};
    static constexpr std::array<int, 2> kOfferBoostSeconds = {120, 300};
    static constexpr int kCrystalOffer = 250;  // the falling gift's crystal ad
    static constexpr int kBoostScale = 2;
    static constexpr int kSkillResetRow = 4;
    // The primary network's rewards of kinds 3, 4 and relic wait this long in game time, so
    // they are applied by the frame loop rather than inside the network's callback.
    static constexpr float kRewardDelay = 0.1f;

    LockHolderKeeper* urHolderKeeper = nullptr;
    BigIntegerVariable* Crystal = nullptr;
    SkillSheet* skillDB = nullptr;
    RewardedAdSheet* adDB = nullptr;          // labels and cool-downs of the four offers
    IntegerList* lastADShownTimes = nullptr;  // entry i: clock second offer i was rewarded
    Timer* t = nullptr;
    bool testMode = false;
    SkillButton* SkillResetButton = nullptr;
    engine::Object* mainCanvas = nullptr;  // where the reward popups open

    engine::RewardedAdNetwork* primary = nullptr;
    engine::RewardedAdNetwork* fallback = nullptr;
    AdIds ids;

    // (Re)initialises both networks and loads a new ad of the primary; called again when the
    // network comes back. The fallback is initialised only once.
    void InitAd();

    // The ad list's offers 0..3; any other id does nothing.
    void ShowRewardAd(int panelId);
    void ShowRewardedAD1();
    void ShowRewardedAD2();
    void ShowRewardedAD3();
    void ShowRewardedAD4();
    void ShowRewardedADRelic();
    void ShowRewardedADCrystal();
    void ShowRewardedADSkillReset();

    void GiveRelic();

    // Seconds until offer `panelId` can be watched again; 0 when it can.
    int CoolDownLeft(int panelId) const;
    // The offer's cool-down in seconds, from the ad-offer sheet.
    int CoolTime(int panelId) const;
    // The primary unit asked for (the test unit with testMode).
    const std::string& PrimaryUnit() const;

    // Rewards granted so far in this run, for the bot's summary and the tests.
    int RewardsGiven() const { return rewardsGiven; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    enum class Kind { Offer1, Offer2, Offer3, Offer4, Relic, Crystal, SkillReset };

    void Show(Kind kind);
    void PrimaryClosed(Kind kind, engine::AdResult result);
    void FallbackResult(Kind kind, engine::AdResult result);
    void Reward(Kind kind);
    void HandleRewardResult3Method();
    void HandleRewardResult4Method();
    int FindOpenableUR();
    void SkillReset();
    void Stamp(int panelId);
    void AddCrystals(int amount);
    void LoadPrimary();

    struct Pending {
        float left;
        Kind kind;
    };
    std::vector<Pending> pending;
    bool primaryStarted = false;
    int rewardsGiven = 0;
};

}  // namespace pixling
