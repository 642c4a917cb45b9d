#pragma once
// A small test panel: a play timer kept across runs and buttons that change the normal speed.

#include "numbers/value_assets.h"
#include "platform/core/component.h"

namespace engine {
class Label;
class SaveStore;
}  // namespace engine

namespace pixling {

class CharacterData;
class TimeManager;

class TimeTester : public engine::Component {
public:
    static constexpr int kMinSpeed = 1;
    static constexpr int kMaxSpeed = 10;

    engine::Label* timerText = nullptr;
    engine::Label* timeScaleText = nullptr;
    engine::SaveStore* store = nullptr;  // keeps "testTimer"
    TimeManager* timeManager = nullptr;  // the scene's manager when not set
    // Held for the panel's layout; not read.
    CharacterData* cData = nullptr;
    IntegerVariable* currentWave = nullptr;

    int totalTime = 0;

    void Faster() { ChangeSpeed(+1); }
    void Slower() { ChangeSpeed(-1); }
    // The application went to the background (or comes back): the timer is stored on the way out.
    void OnApplicationFocus(bool focus) override;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    TimeManager* Manager() const;
    int Elapsed() const;
    void ChangeSpeed(int step);
    void ShowSpeed();
    void Store();
};

}  // namespace pixling
