#pragma once
// How the bot uses its skills and relics, through the calls a player's taps and drags make:
// in battle it presses every skill button that is ready; every few seconds it opens the relic
// screen, drags a waiting relic into an idle identifier and starts it, finishes it at once when
// crystals are plentiful, lets a finished one open, and closes the screen again.

#include <cstdint>

namespace engine {
class Object;
}

namespace pixling {

class BigIntegerVariable;
struct BattleStats;
struct RelicScreen;

class BotProgression {
public:
    static constexpr float kRelicVisitSeconds = 5;
    // Finishing costs 200; the bot keeps a reserve for what else crystals buy.
    static constexpr int kFinishWhenCrystals = 1000;

    engine::Object* skillRow = nullptr;
    const RelicScreen* relics = nullptr;
    BigIntegerVariable* crystal = nullptr;

    void Step(float realSeconds, bool inBattle, BattleStats& stats);

private:
    void UseSkills(BattleStats& stats);
    void VisitRelics();
    int Waiting() const;
    void CountRelics(BattleStats& stats);

    float visitIn = kRelicVisitSeconds;
    int phase = 0;  // 0 away, 1 screen just opened, 2 acted, closing next
    int lastWaiting = 0;
    int32_t lastDecipher = -1;
};

}  // namespace pixling
