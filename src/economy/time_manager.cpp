#include "economy/time_manager.h"

#include <algorithm>

#include "economy/game_clock.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/store/save_store.h"
#include "platform/ui/label.h"
#include "presentation/text_format.h"

namespace pixling {

TimeManager* TimeManager::instance = nullptr;

void TimeManager::OnCreate() {
    DrawGiftInterval();
    if (firstGiftSeconds > 0) AdFallInterval = firstGiftSeconds;
    instance = this;
    WriteClock();
    lastAdFallen = Clock();
    totalTimer = store ? store->Load<int>("totalTimer", 0) : 0;
}

void TimeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TimeManager::OnStart() {
    engine::Scene& scene = GetScene();
    scene.SetTimeScale(static_cast<float>(timeScale->Value()));
    scene.SetFixedDeltaTime(timeScale->Value() * kFixedStepPerSpeed);
    // A boost stored from an earlier run that is still going.
    if (Clock() < lastBacked->Value()) ShowBoost(true);
}

void TimeManager::OnFrame() {
    WriteClock();
    EndBoostIfDue();
    DropGiftIfDue();
    if (TimeUI && TimeUI->ActiveSelf() && timeText) {
        // Made only when the shown second changes, not every frame.
        const int64_t left = lastBacked->Value() - Clock();
        if (left != shownBoostLeft) {
            shownBoostLeft = left;
            timeText->SetText(ClockString(left));
        }
    }
    thisPlayTimer += GetTime().unscaledDeltaTime;
}

void TimeManager::WriteClock() {
    const int32_t before = t->CurrentTime();
    const int32_t now = ClockSeconds(GetScene().GetClock());
    t->SetCurrentTime(now);
    if (StampAtMostNow(before, now) == before) return;
    // Set back: the gift and the boost would otherwise wait out the whole rollback.
    lastAdFallen = std::min(lastAdFallen, now);
    if (clockSetBack) clockSetBack(now);
}

// While a pause is open the end waits: the pause owns the engine's time scale until it closes.
void TimeManager::EndBoostIfDue() {
    if (lastBacked->Value() >= Clock() || timeScale->Value() == defaultTimeScale ||
        timeStopStack != 0) {
        return;
    }
    engine::Scene& scene = GetScene();
    const float speed = static_cast<float>(timeScale->Value());
    scene.SetTimeScale(GetTime().timeScale / speed);
    scene.SetFixedDeltaTime(GetTime().fixedDeltaTime / speed);
    timeScale->SetValue(defaultTimeScale);
    ShowBoost(false);
}

void TimeManager::DropGiftIfDue() {
    // In 64 bits: a clock near its last second must not wrap the sum into the past.
    if (int64_t{lastAdFallen} + AdFallInterval >= Clock()) return;
    if (FallingAd) FallingAd->SetActive(true);
    lastAdFallen = Clock();
    DrawGiftInterval();
}

void TimeManager::ChangeTimeScale(int scale, int lastingTime) {
    ShowBoost(true);
    const int now = Clock();
    const int remaining = now < lastBacked->Value() ? lastBacked->Value() - now : 0;
    // A boost whose last second has passed but whose end has not run yet (the end waits for a
    // frame, or for an open pause) still has the speed raised: raising it again would leave the
    // game at four times the speed, and at twice the speed once that boost ends.
    if (remaining == 0 && timeScale->Value() == defaultTimeScale) {
        engine::Scene& scene = GetScene();
        scene.SetTimeScale(GetTime().timeScale * scale);
        scene.SetFixedDeltaTime(GetTime().fixedDeltaTime * scale);
    }
    timeScale->SetValue(scale * defaultTimeScale);
    lastChanged->SetValue(now);
    lastBacked->SetValue(lastingTime + lastChanged->Value() + remaining);
}

void TimeManager::StopTime() {
    ++timeStopStack;
    GetScene().SetTimeScale(0);
}

void TimeManager::ResumeTime() {
    // A close without its open (a popup destroyed twice) must not leave the count below zero,
    // where the next open would no longer pause.
    if (timeStopStack == 0) return;
    if (--timeStopStack > 0) return;
    engine::Scene& scene = GetScene();
    scene.SetTimeScale(static_cast<float>(timeScale->Value()));
    scene.SetFixedDeltaTime(timeScale->Value() * kFixedStepPerSpeed);
}

void TimeManager::ShowBoost(bool on) {
    if (TimeUI) TimeUI->SetActive(on);
}

void TimeManager::DrawGiftInterval() {
    AdFallInterval = GetScene().GetRandom().Range(kGiftIntervalMin, kGiftIntervalMax + 1);
}

}  // namespace pixling
