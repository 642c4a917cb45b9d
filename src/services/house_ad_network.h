#pragma once
// A rewarded-ad network served by the game itself: the "ad" is a short full-screen promotion
// of pixling (a creature form of the collection and a tip). It loads in the background for a
// moment, shows a countdown for its length and only then a close button; closing then earns the
// reward, the back key before then leaves it skipped. The game is paused while it shows.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/services/rewarded_ads.h"

namespace engine {
class Button;
class Image;
class Label;
class Object;
}  // namespace engine

namespace pixling {

// The full-screen promotion's parts, made by the scene.
struct HouseAdView {
    engine::Object* root = nullptr;  // hidden while no ad shows
    engine::Image* picture = nullptr;
    engine::Label* tip = nullptr;
    engine::Label* countdown = nullptr;
    engine::Label* byline = nullptr;  // which network and unit shows it
    engine::Button* closeButton = nullptr;
};

class HouseAdNetwork : public engine::Component, public engine::RewardedAdNetwork {
public:
    static constexpr int kTips = 5;    // "AdTip0" .. "AdTip4"
    static constexpr int kForms = 40;  // the collection's looks
    static constexpr const char* kTipKey = "AdTip";

    std::string name = "house";  // shown on the ad, for telling the networks apart
    float loadSeconds = 1;       // real seconds a load takes
    float lengthSeconds = 5;     // real seconds before the ad may be closed
    // Whether a load finds an ad; with the test configuration and noFillInTestMode it never
    // does (so the fallback gets seen).
    bool fills = true;
    bool noFillInTestMode = false;
    // Loads the next ad by itself after each show (a network with one fixed placement).
    bool reloadAfterShow = false;
    HouseAdView view;

    void Initialize(const std::string& appId, bool testMode) override;
    bool IsInitialized() const override { return initialized; }
    void Load(const std::string& unitId) override;
    bool IsReady(const std::string& unitId) const override;
    void Show(const std::string& unitId, std::function<void(engine::AdResult)> done) override;

    bool Showing() const { return showing; }
    // Whether the back key belongs to this ad in this frame: while it shows, and in the frame
    // the back key skipped it (whichever component reads the key first).
    bool TakesBackKey() const;
    const std::string& AppId() const { return appId; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Finish(engine::AdResult result);
    void ShowCountdown();

    bool initialized = false;
    bool testMode = false;
    std::string appId;
    std::string loadingUnit;
    float loadLeft = 0;
    std::string loadedUnit;
    bool showing = false;
    std::string shownUnit;
    float shownFor = 0;
    bool pausing = false;
    bool backWasDown = false;
    int64_t skippedInFrame = -1;
    std::function<void(engine::AdResult)> done;
};

}  // namespace pixling
