/*
 * Shows a play timer that carries on from the stored seconds and steps the normal game speed up or
 * down by one. Speed changes go into the TimeManager's own fields, so the panel keeps no speed
 * itself. The timer is loaded at start and written back on focus loss and on destruction.
 */
#include "economy/time_tester.h"

#include <algorithm>
#include <string>

#include "economy/time_manager.h"
#include "platform/core/time.h"
#include "platform/store/save_store.h"
#include "platform/ui/label.h"
#include "presentation/text_format.h"

namespace pixling {

void TimeTester::OnStart() {
    totalTime = store ? store->Load<int>("testTimer", 0) : 0;
    ShowSpeed();
}

void TimeTester::OnFrame() {
    if (timerText) timerText->SetText(ClockString(Elapsed()));
}

void TimeTester::OnDestroy() {
    Store();
}

void TimeTester::OnApplicationFocus(bool focus) {
    if (!focus) Store();
}

TimeManager* TimeTester::Manager() const {
    return timeManager ? timeManager : TimeManager::instance;
}

int TimeTester::Elapsed() const {
    return totalTime + static_cast<int>(GetTime().time);
}

// The engine's speed follows at the next resume, as a popup closing sets it.
void TimeTester::ChangeSpeed(int step) {
    TimeManager* manager = Manager();
    if (!manager) return;
    manager->defaultTimeScale = std::clamp(manager->defaultTimeScale + step, kMinSpeed, kMaxSpeed);
    // Both fields get the same number because TimeManager takes a difference between them for a
    // running boost.
    manager->timeScale->SetValue(manager->defaultTimeScale);
    ShowSpeed();
}

void TimeTester::ShowSpeed() {
    TimeManager* manager = Manager();
    if (timeScaleText && manager) timeScaleText->SetText(std::to_string(manager->defaultTimeScale));
}

void TimeTester::Store() {
    // Repeated saves do not count time twice, since totalTime keeps its value from the start.
    if (store) store->Save("testTimer", Elapsed());
}

}  // namespace pixling
