#pragma once
// What the battle field asks of the rest of the game: the character that hits, the particle
// and damage-number presentation, the sound channels and the managers of later screens. Each
// is an interface or a callback set while building the scene; an empty callback is skipped,
// so the battle runs (and is tested) without the screens around it.

#include <cstdint>
#include <functional>
#include <string>

#include "economy/economy_seams.h"
#include "numbers/big_integer.h"
#include "platform/core/math.h"

namespace engine {
class Object;
}

namespace pixling {

class IntegerVariable;

// The character as enemies and bosses meet it.
class Striker {
public:
    virtual ~Striker() = default;
    // The damage of one hit (rolls the critical chance).
    virtual BigInteger Damage() = 0;
    // A hit is shown as critical when its damage exceeds the attack value.
    virtual bool IsCritical(const BigInteger& damage) = 0;
    // Full power: the aura is shown.
    virtual bool IsFullPower() const = 0;
    // The object whose scale shows the character's growth.
    virtual engine::Object& Body() = 0;
    virtual void SetChanging(bool changing) = 0;
};

// The particle controller's emitters, damage numbers and growth, as the battle uses them.
class FieldEffects {
public:
    virtual ~FieldEffects() = default;
    virtual void EmitHitParticle(engine::Vec2 pos) = 0;
    virtual void EmitCoinParticle(engine::Vec2 pos, int count) = 0;
    virtual void EmitPixelParticle(engine::Vec2 pos) = 0;
    virtual void EmitBreakParticle(engine::Vec2 pos) = 0;
    virtual void EmitBombParticle(engine::Vec2 pos) = 0;
    virtual void EmitBossBreakParticle(engine::Vec2 pos) = 0;
    virtual void ShowText(const std::string& content, engine::Vec2 position, engine::Color c) = 0;
    virtual void ShowCritText(const std::string& content, engine::Vec2 position,
                              engine::Color c) = 0;
    // Evolution progress 0..1: the character's scale is 1 + Progress.
    virtual float Progress() const = 0;
    // Re-reads the value of one coin and one pixel.
    virtual void ValueUpdateParticles() = 0;
    // The passive pixel rain, which falls only while no battle runs.
    virtual void SetRain(bool on) = 0;
};

// The two effect channels of the sound manager.
class BattleSounds {
public:
    virtual ~BattleSounds() = default;
    virtual void PlayFX(const std::string& path, float volume) = 0;
    virtual void PlayFXChannel2(const std::string& path, float volume) = 0;
};

// One reward popup ("Prefabs/RelicPopup" filled through GotchaPopup.SetInfo).
struct RewardPopupInfo {
    std::string title;
    int rank = 0;
    std::string image;  // content path of the picture
    std::string level;
    std::string info;
};

// Callbacks into managers that the battle reaches but does not own. The counters, the tutorial
// and the leaderboard go to their managers' instance slots when no callback is set.
struct BattleHooks {
    static constexpr const char* kLeaderboardWave = "leaderboard_wave";

    // The turns of a boss fight that the screen announces.
    enum class BossMoment { Started, Defeated, TimedOut };

    // CharacterData: the look (line = visualId / 4, stage = visualId mod 4) and the level.
    std::function<int32_t()> visualId;
    std::function<int32_t()> expLevel;
    // Whether the player's battle is open (its tutorial shown); when not set, from level 12.
    std::function<bool()> battleOpen;
    // AchievementManager.UpdateParam.
    std::function<void(IntegerVariable&)> updateParam;
    std::function<void(TutorialParamEnum)> checkTutorial;
    // ResetInfo of every upgrade panel that is active under the main canvas (by default the
    // holder refreshes the InfoPanels under its mainCanvas).
    std::function<void()> refreshPanels;
    // The wave score of the leaderboard kLeaderboardWave.
    std::function<void(int32_t)> reportWaveScore;
    // Activates field object `id` and lets it re-read its level (ObjectManager).
    std::function<void(int32_t)> petLevelled;
    std::function<void(const RewardPopupInfo&)> showReward;
    // True while the next wave must wait (a reward popup is still to be read).
    std::function<bool()> holdNextWave;
    // TimeManager: whole seconds played over all runs.
    std::function<int64_t()> totalPlaySeconds;
    // TextManager.GetText; without it the key itself is shown.
    std::function<std::string(const std::string&)> getText;
    // A boss came onto the field, was beaten or ran out of time (a retreat is none of them).
    std::function<void(BossMoment)> bossMoment;
    // An enemy or boss was struck; `heavy` when it broke or is a boss (the screen shakes).
    std::function<void(bool heavy)> struck;

    int32_t VisualId() const { return visualId ? visualId() : 0; }
    int32_t Stage() const { return VisualId() % 4; }
    void Count(IntegerVariable* counter) const;
    void Tutorial(TutorialParamEnum check) const;
    void ReportWaveScore(int32_t wave) const;
    std::string Text(const std::string& key) const { return getText ? getText(key) : key; }
    void Announce(BossMoment moment) const {
        if (bossMoment) bossMoment(moment);
    }
    void Struck(bool heavy) const {
        if (struck) struck(heavy);
    }
};

}  // namespace pixling
