#pragma once
// Runs the battle: starts it from the fight button, generates each wave from the wave and box
// sheets, spawns enemies from pools in 2.5 s steps, swaps in the special kinds on their
// timers, advances the wave when it is cleared and ends the battle when a wave is lost or the
// player retreats. Parent of every enemy it spawns.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_links.h"
#include "economy/economy_seams.h"
#include "numbers/value_assets.h"
#include "platform/core/component.h"
#include "platform/motion/color_target.h"
#include "platform/motion/routine.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace pixling {

class BossSheet;
class BoxSheet;
class BoxSheetData;
class EnemyController;
class PrefabPool;
class WaveSheet;
class WaveSheetData;

class EnemyHolder : public engine::Component, public EnemyReshaper {
public:
    static constexpr float kStepSeconds = 2.5f;
    static constexpr float kColumnGap = 1.1f;
    static constexpr int kCenterColumn = 2;
    static constexpr float kFadeSeconds = 1;
    static constexpr int kTimerKinds = 4;  // bomb, pixel, present, fast

    // Text keys of the wave captions; "{0}" is the wave or boss number.
    static constexpr const char* kWaveCaptionKey = "WaveCaption";
    static constexpr const char* kBossWaveCaptionKey = "BossWaveCaption";
    static constexpr const char* kLastWaveKey = "LastWave";

    static EnemyHolder* instance;

    std::vector<EnemyController*> children;

    // Links to the rest of the game (set in the scene).
    BattleHooks hooks;
    FieldEffects* pc = nullptr;
    BattleSounds* sounds = nullptr;
    Striker* character = nullptr;
    // Its active info panels are refreshed when a wave ends (unless hooks.refreshPanels is set).
    engine::Object* mainCanvas = nullptr;

    // Templates of the six kinds.
    std::string boxPrefab, bombPrefab, pixelPrefab, presentPrefab, fastPrefab, bossPrefab;
    BoxSheet* boxDB = nullptr;
    WaveSheet* waveDB = nullptr;
    BossSheet* bossDB = nullptr;
    Timer* t = nullptr;
    float yPos = 6;
    // World units between two columns of a wave; narrower on a field too small for kColumnGap.
    float columnGap = kColumnGap;
    engine::Image* fadeScreen = nullptr;
    // Box rows of the current wave still to be spawned.
    std::vector<const BoxSheetData*> wave;
    BigIntegerVariable* ValuePerCoin = nullptr;
    int particleCount = 5;
    IntegerVariable* currentWave = nullptr;
    IntegerVariable* bossLevel = nullptr;
    engine::Label* waveText = nullptr;
    engine::Button* retryButton = nullptr;
    engine::Button* backButton = nullptr;
    std::vector<GenTimer> timers;
    bool IsAlive = false;
    bool OnWave = false;

    void StartBattle();
    // Battle while no battle runs, Retreat while one does: for screens that hid them for a while
    // and give them back (the first-drag lesson), since a battle may have started meanwhile.
    void ShowBattleButtons();
    // A boss fight on demand (the boss hunt): the current boss, whatever the wave; winning or
    // losing it leaves the wave counter alone. False while a battle runs.
    bool StartHunt();
    bool Hunting() const { return hunting; }
    void Generate();
    void ResetWave();
    engine::Routine GenerateBoxPattern(std::vector<const BoxSheetData*>* w);
    void WaveClear();
    // reallyLose: lost (falls back one wave) rather than a retreat.
    void WaveLose(bool reallyLose);
    void KillAll();
    void ChangeChildrenShape();
    // The particle controller's EnemyChange, when the character evolves.
    void ReshapeChildren() override { ChangeChildrenShape(); }

    // The row of the current wave (the last row when the index lies beyond the sheet).
    const WaveSheetData& CurrentWaveData() const;
    bool IsBoss() const;
    bool IsLastWave() const;
    // Coins per enemy and the value of one coin for the current wave, passed on to the
    // collecting handlers.
    void UpdateCoinValue();

    PrefabPool* BoxPool() const { return boxPool.get(); }
    PrefabPool* BossPool() const { return bossPool.get(); }
    // The pool of the next spawn: a due special-kind timer turns it into that kind.
    PrefabPool* ToGen();
    bool IsSpawning() const { return spawnRoutine.IsRunning(); }

    void PlayFX(const std::string& path, float volume) const;
    // Shows the caption on screen again in the current language.
    void ResetWaveText();
    // ResetInfo of the upgrade panels after a wave ends or a reward.
    void RefreshPanels();
    // Announces what the battle changed, for the save to keep: the wave and boss level, the
    // field objects (a pet reward), the currencies (a crystal reward).
    void WaveChanged();
    void PetsChanged();
    void CurrenciesChanged();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    bool hunting = false;
    bool fadingAfterLoss = false;  // the screen goes black and back; Battle shows once it is black
    void EndHunt();
    void Spawn(PrefabPool& pool, int column);
    void ShowWaveText();
    void SetWaveText(const std::string& text);
    void ShowButton(engine::Button* button, bool shown);
    void FadeOutAfterLoss();
    // "Boss Wave N" or "Wave N" for the current wave.
    void ShowWaveCaption();
    // The caption of `key`, with `number` for "{0}" when it is above 0.
    void ShowCaption(std::string key, int number);

    std::string captionKey;  // the caption shown, empty when none
    int captionNumber = 0;
    std::unique_ptr<PrefabPool> boxPool, bombPool, pixelPool, presentPool, fastPool, bossPool;
    engine::RoutineHandle spawnRoutine;
    engine::Color FadeColor() const;
    void SetFadeColor(engine::Color c);

    engine::ColorAccessor fadeColor{[this] { return FadeColor(); },
                                    [this](engine::Color c) { SetFadeColor(c); }};
};

}  // namespace pixling
