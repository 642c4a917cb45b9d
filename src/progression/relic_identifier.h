#pragma once
// The relic identifier: the slot into which the player drags an unidentified relic and starts
// its identification. After the identification time the relic opens by itself; the player may
// open it at once for 200 crystals. Its clock text is shared by every countdown of the game
// (boost time, skill cooldowns, identification time, ad cooldowns).

#include <cstdint>
#include <string>

#include "presentation/text_format.h"
#include "progression/unidentified_relic.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class IntegerVariable;
class Timer;

class RelicIdentifier : public UnidentifedRelicHolder {
public:
    static constexpr int kFinishPrice = 200;
    // Finishing moves the start this far back, ending an identification of up to this long.
    static constexpr int32_t kFinishSeconds = 1800;
    static constexpr engine::Color kLockedTint{0.5f, 0.5f, 0.5f, 1};

    IntegerVariable* Decipher = nullptr;  // achievement counter, +1 per identified relic
    engine::Button* StartButton = nullptr;
    engine::Label* ButtonText = nullptr;  // shown when idle
    engine::Label* TimerText = nullptr;   // remaining time while busy
    engine::Label* PriceText = nullptr;   // shown while busy
    BigIntegerVariable* crystal = nullptr;
    Timer* t = nullptr;
    IntegerVariable* LastCookStarted = nullptr;
    IntegerVariable* CookingTime = nullptr;

    // The countdown text of every clock in the game (presentation/text_format.h).
    static std::string ClockString(int64_t time) { return pixling::ClockString(time); }

    // Identifying: the clock has not passed LastCookStarted + CookingTime.
    bool Busy() const;
    void StartCooking();
    void FinishCooking();
    // A relic dropped on a busy identifier goes back where it came from.
    bool AcceptsDrop() const override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void ModeSwitch();
    void Status();
    void EndCheck();
    int64_t Now() const;

    bool busyMode = false;  // the listener the start button has now
};

}  // namespace pixling
