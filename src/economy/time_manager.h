#pragma once
// The game's clock and speed: writes the shared clock every frame, runs the double-speed boosts,
// pauses the game for popups with a counted stop, drops the falling gift every five to seven
// minutes and adds up the play time.

#include <cstdint>
#include <functional>

#include "numbers/value_assets.h"
#include "platform/core/component.h"

namespace engine {
class Label;
class Object;
class SaveStore;
}  // namespace engine

namespace pixling {

class TimeManager : public engine::Component {
public:
    static TimeManager* instance;

    static constexpr int kGiftIntervalMin = 300;
    static constexpr int kGiftIntervalMax = 399;
    static constexpr float kFixedStepPerSpeed = 0.02f;

    // Shared assets (the save manager stores them).
    IntegerVariable* timeScale = nullptr;
    Timer* t = nullptr;
    IntegerVariable* lastChanged = nullptr;
    IntegerVariable* lastBacked = nullptr;

    engine::Object* FallingAd = nullptr;  // the falling gift
    engine::Object* TimeUI = nullptr;     // the boost display
    engine::Label* timeText = nullptr;    // remaining boost time
    // Where "totalTimer" is read from at start; none reads as 0.
    engine::SaveStore* store = nullptr;

    int defaultTimeScale = 1;
    int totalTimer = 0;       // play seconds of earlier runs
    float thisPlayTimer = 0;  // real seconds played in this run
    int lastAdFallen = 0;
    int AdFallInterval = kGiftIntervalMin;
    // Seconds from start to the first falling gift (a machine setting for playing it through);
    // 0: the usual draw.
    int firstGiftSeconds = 0;
    // The device clock went back beyond the grace while the game ran (or since the stored
    // clock): what else keeps stamps brings them to `now`.
    std::function<void(int32_t now)> clockSetBack;

    // Starts a boost of `scale` for `lastingTime` seconds, or adds the seconds to the one running.
    void ChangeTimeScale(int scale, int lastingTime);
    // Opens one pause; the game stands still until every open pause is closed.
    void StopTime();
    void ResumeTime();

    int TimeStopStack() const { return timeStopStack; }
    // Play seconds of every run so far, this one included.
    int TotalPlaySeconds() const { return totalTimer + static_cast<int>(thisPlayTimer); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    int Clock() const { return t->CurrentTime(); }
    void WriteClock();
    void EndBoostIfDue();
    void DropGiftIfDue();
    void ShowBoost(bool on);
    void DrawGiftInterval();

    int timeStopStack = 0;
    int64_t shownBoostLeft = -1;  // the boost's seconds now on timeText
};

}  // namespace pixling
