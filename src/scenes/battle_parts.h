#pragma once
// Stand-ins the battle scene uses until the wave spawner and the pixel economy
// are wired in: a breakable target, a wave runner over the wave sheet, the
// evolution check, and the bot that plays.

#include <cstdint>
#include <functional>
#include <vector>

#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Label;
class Object;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class CharacterController;
class CharacterData;
class Evol;
class WaveSheet;

// Takes the character's damage on contact and breaks at zero hit points.
class TrainingEnemy : public engine::Component {
public:
    BigInteger hp;
    BigInteger reward;  // pixels paid when it breaks
    bool boss = false;
    std::function<void(TrainingEnemy&)> onBreak;

    void OnContactBegin(const engine::Contact& contact) override;
};

// Runs one wave at a time: StartBattle brings the current wave's enemies in;
// breaking all of them clears it (the next wave follows after a pause), running
// out of time loses it (back one wave, the battle stops).
class TrainingWaves : public engine::Component {
public:
    static constexpr float kWaveSeconds = 40;
    static constexpr float kBossSeconds = 60;
    static constexpr int kBossEvery = 5;

    WaveSheet* waveDB = nullptr;
    BigIntegerVariable* pixel = nullptr;
    engine::Label* waveText = nullptr;
    engine::Object* startButton = nullptr;
    engine::Vec2 fieldMin{-4.5f, 0};
    engine::Vec2 fieldMax{4.5f, 8};
    int32_t currentWave = 0;

    void StartBattle();
    bool InBattle() const { return inBattle; }
    const std::vector<engine::Object*>& Enemies() const { return enemies; }

protected:
    void OnFrame() override;

private:
    void Spawn();
    void EndWave(bool cleared);
    void ShowWave();
    bool IsBossWave() const { return (currentWave + 1) % kBossEvery == 0; }

    std::vector<engine::Object*> enemies;
    bool inBattle = false;
    float timeLeft = 0;
    float restartIn = -1;
};

// Every 6th frame: a counter that reaches the form's requirement pays it and evolves.
class EvolutionCheck : public engine::Component {
public:
    BigIntegerVariable* pixel = nullptr;
    CharacterData* CData = nullptr;
    Evol* evolDB = nullptr;
    engine::Label* counterText = nullptr;

protected:
    void OnFrame() override;
};

// Plays the battle: aims at the lowest enemy, shoots, sometimes taps to stop.
class BotPlayer : public engine::Component {
public:
    CharacterController* character = nullptr;
    TrainingWaves* waves = nullptr;

protected:
    void OnFrame() override;

private:
    void Aim();

    int aimFrames = -1;  // frames left in the current drag
    engine::Vec2 dragFrom;
    engine::Vec2 dragTo;
    float nextShotIn = 1;
    int64_t lastMinute = -1;
    int64_t lastTicks = 0;
};

}  // namespace pixling
