#pragma once
// The boss of a boss wave: it grows in at the top, descends, counts its time limit down on a
// bar, takes double damage from a full-power character and pays a reward (a field-object level
// or crystals) and 50 coins when beaten. When its time runs out the wave is lost.

#include <memory>
#include <string>
#include <vector>

#include "battle/enemy_controller.h"

namespace engine {
class ColorAccessor;
}

namespace pixling {

class BigIntegerVariable;
class BossSheet;
class BossSheetData;
class Evol;
class ObjectInfoSheet;
class WaveSheet;
enum class BossReward : int32_t;

class BossController : public EnemyController {
public:
    static constexpr int kCoins = 50;
    static constexpr int kCrystalsForMaxedPet = 4000;
    static constexpr float kBarWidth = 2.58f;
    static constexpr float kBarHeight = 0.08f;
    static constexpr int kLastCharacterSet = 8;

    IntegerVariable* fullHouse = nullptr;  // counted at each pet reward
    Evol* evolDB = nullptr;
    BossSheet* bossDB = nullptr;
    WaveSheet* waveDB = nullptr;
    IntegerVariable* bossLevel = nullptr;
    SizedBar* fillBar = nullptr;
    ObjectInfoSheet* objectInfoDB = nullptr;
    BigIntegerVariable* crystal = nullptr;
    float timer = 0;

    // Starts a fight; runs every time the boss becomes active.
    void ResetInfo();
    void ResetInfo(const BigInteger&) override { ResetInfo(); }
    void Die() override;
    void Hit(Striker& other, engine::Vec2 pos) override;
    // The boss keeps its look when the character evolves.
    void ChangeShape() override {}
    void FakeDie() override;
    void TimeOut();

    void GiveReward(BossReward type, int32_t rewardId);
    void PetRewardPopup(int32_t id);
    void CrystalRewardPopup(int32_t amount);

    // The row of the current boss (the last row once every boss is beaten).
    const BossSheetData& Row() const;
    // The animation set the boss wears: the character's form bossLevel + 1.
    std::string AnimationPath() const;
    float AnimationBlend() const;

    void OnContactBegin(const engine::Contact& contact) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    int32_t Level() const;
    // Returns the character to its growth scale and lets its growth display run again.
    void ReleaseCharacter();
    void ShowReward(const std::string& title, const std::string& image, const std::string& level,
                    const std::string& info);

    std::vector<engine::SpriteRenderer*> parts;
    std::vector<std::unique_ptr<engine::ColorAccessor>> partColors;
};

}  // namespace pixling
