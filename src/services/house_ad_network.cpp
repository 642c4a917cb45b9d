/*
 * Simulates an ad's life with two timers that OnFrame advances in real time: one turns a requested
 * unit into a loaded one, the other measures how long the ad has been on screen. Show uses up the
 * loaded unit and keeps the caller's callback. The ad ends through Finish, reached from the close
 * button or the back key, which undoes the pause and hands the result to that callback.
 */
#include "services/house_ad_network.h"

#include <cmath>

#include "economy/time_manager.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"

namespace pixling {

void HouseAdNetwork::OnCreate() {
    if (view.closeButton) {
        view.closeButton->onClick.AddListener([this] {
            if (showing && shownFor >= lengthSeconds) Finish(engine::AdResult::Finished);
        });
    }
    if (view.root) view.root->SetActive(false);
}

void HouseAdNetwork::Initialize(const std::string& id, bool test) {
    initialized = true;
    appId = id;
    testMode = test;
    engine::Log::Debug("ads: " + name + " network ready for " + appId +
                       (testMode ? " (test configuration)" : ""));
}

void HouseAdNetwork::Load(const std::string& unitId) {
    if (!initialized) return;
    // A new request drops an ad that was already loaded, even for the same unit, so after a load
    // without fill IsReady is false for every unit.
    loadedUnit.clear();
    loadingUnit.clear();
    if (!fills || (testMode && noFillInTestMode)) {
        engine::Log::Debug("ads: " + name + " has no ad for " + unitId +
                           (fills ? " (test configuration)" : ""));
        return;
    }
    loadingUnit = unitId;
    loadLeft = loadSeconds;
}

bool HouseAdNetwork::IsReady(const std::string& unitId) const {
    return initialized && !showing && !unitId.empty() && loadedUnit == unitId;
}

void HouseAdNetwork::Show(const std::string& unitId, std::function<void(engine::AdResult)> then) {
    // The callback runs before Show returns here, so callers must be ready for an immediate
    // answer.
    if (!IsReady(unitId) || !view.root) {
        if (then) then(engine::AdResult::Failed);
        return;
    }
    loadedUnit.clear();
    showing = true;
    shownUnit = unitId;
    shownFor = 0;
    done = std::move(then);
    // A back key already held when the ad opens must not skip it; OnFrame needs to see it released
    // and pressed again.
    backWasDown = GetScene().GetSystem<engine::EventSystem>().BackPressed();

    engine::Random& random = GetScene().GetRandom();
    const int form = random.Range(0, kForms);
    if (view.picture) {
        // Four looks per character: form 13 gives "char4-2", form 39 gives "char10-4".
        view.picture->SetSprite("Character/char" + std::to_string(form / 4 + 1) + "-" +
                                std::to_string(form % 4 + 1) + "#0");
    }
    if (view.tip)
        view.tip->SetText(TextManager::Translate(kTipKey + std::to_string(random.Range(0, kTips))));
    if (view.byline) view.byline->SetText(name + " · " + unitId);
    if (view.closeButton) view.closeButton->GetObject().SetActive(false);
    ShowCountdown();
    view.root->SetActive(true);
    view.root->SetAsLastSibling();
    if (TimeManager::instance) {
        TimeManager::instance->StopTime();
        // Remembers that this ad stopped the time, so Finish resumes it only then.
        pausing = true;
    }
}

void HouseAdNetwork::ShowCountdown() {
    if (!view.countdown) return;
    // Rounded up, so 4.6 seconds left reads 5 and the text empties only when the full length has
    // passed.
    const int left = static_cast<int>(std::ceil(lengthSeconds - shownFor));
    view.countdown->SetText(
        left > 0 ? FormatText(TextManager::Translate("AdCountdown"), {std::to_string(left)})
                 : std::string());
}

bool HouseAdNetwork::TakesBackKey() const {
    return showing || skippedInFrame == GetTime().frameCount;
}

void HouseAdNetwork::OnFrame() {
    // Unscaled time, because the countdown must run on while Show has the game time stopped.
    const float dt = GetTime().unscaledDeltaTime;
    if (!loadingUnit.empty()) {
        loadLeft -= dt;
        if (loadLeft <= 0) {
            loadedUnit = loadingUnit;
            loadingUnit.clear();
        }
    }
    if (!showing) return;
    const bool back = GetScene().GetSystem<engine::EventSystem>().BackPressed();
    const bool backPressed = back && !backWasDown;
    backWasDown = back;
    if (backPressed && shownFor < lengthSeconds) {
        // Noted before Finish clears showing, so TakesBackKey stays true for the rest of this
        // frame.
        skippedInFrame = GetTime().frameCount;
        Finish(engine::AdResult::Skipped);
        return;
    }
    shownFor += dt;
    ShowCountdown();
    if (shownFor >= lengthSeconds && view.closeButton &&
        !view.closeButton->GetObject().ActiveSelf()) {
        view.closeButton->GetObject().SetActive(true);
    }
}

void HouseAdNetwork::Finish(engine::AdResult result) {
    showing = false;
    if (view.root) view.root->SetActive(false);
    if (pausing && TimeManager::instance) TimeManager::instance->ResumeTime();
    pausing = false;
    engine::Log::Debug("ads: " + name + " " + shownUnit + " " + engine::AdResultName(result));
    if (reloadAfterShow) Load(shownUnit);
    // The callback is moved out and the member emptied before the call, so a callback that shows
    // another ad can store a new one without losing it.
    auto then = std::move(done);
    done = nullptr;
    if (then) then(result);
}

}  // namespace pixling
