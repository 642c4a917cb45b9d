#pragma once
// The base enemy: a pooled scene object with a body sprite, a small HP bar and a contact box,
// spawned by the EnemyHolder that is its parent. The character breaks it by touching it; at
// zero HP it pays out coins (or a pixel burst) and goes back to its pool by becoming inactive.

#include <string>
#include <vector>

#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/motion/color_target.h"
#include "platform/motion/tween.h"

namespace engine {
class Animator;
class BoxCollider;
struct Contact;
struct Shader;
class SpriteRenderer;
}  // namespace engine

namespace pixling {

class EnemyHolder;
class IntegerVariable;
class SizedBar;
class Striker;

class EnemyController : public engine::Component {
public:
    static constexpr int kBombKind = 3;
    static constexpr int kPixelKind = 5;
    static constexpr int kFacesPerLook = 4;
    static constexpr int kMostCoins = 30;
    static constexpr const char* kKillerTag = "EnemyKiller";
    static constexpr engine::Color dmgColor{1, 0.2f, 0.2f, 1};
    // Critical hits in gold, told apart from the plain red ones at a glance.
    static constexpr engine::Color critColor{1, 0.78f, 0.12f, 1};
    // As wide as the enemy, so the bars of a row of enemies side by side never overlap.
    static constexpr engine::Vec2 defaultBarSize{0.96f, 0.13f};
    // Death sounds of enemies dying together are played once.
    static constexpr double kSoundGap = 0.1;

    // Shared assets and parts, set by the template.
    IntegerVariable* currentWave = nullptr;
    SizedBar* hpBar = nullptr;
    engine::SpriteRenderer* sr = nullptr;
    engine::Animator* anim = nullptr;
    engine::BoxCollider* cd = nullptr;
    IntegerVariable* SunnyDay = nullptr;     // counted at each kill
    IntegerVariable* SoftFeeling = nullptr;  // counted at each hit
    // One animation set per look, and four hurt faces per look in look order (content paths).
    std::vector<std::string> animHolders;
    std::vector<std::string> hitFaces;
    int monsterKey = 0;

    int currentKey = 0;
    int ParticleCount = 5;
    bool isAlive = true;

    // The holder this enemy was spawned under (its parent), or none.
    EnemyHolder* Holder() const;

    // Starts a new life with maximum HP HPnum.
    virtual void ResetInfo(const BigInteger& HPnum);
    virtual void Die();
    virtual void Hit(Striker& other, engine::Vec2 pos);
    virtual void ChangeShape();
    // Removal without payout: the bar fades out over 1 s, then the enemy goes back to its pool.
    virtual void FakeDie();

    // Remaining HP; below zero after an overkill.
    BigInteger Hp() const { return hp - givenDamage; }
    // Whole percents of HP left, never below 1 %.
    float HpRatio() const;
    const BigInteger& MaxHp() const { return hp; }
    const BigInteger& GivenDamage() const { return givenDamage; }
    void SetGivenDamage(BigInteger damage);

    // Coins an ordinary enemy pays at wave index `wave`.
    static int CoinsForWave(int wave);

    void OnContactBegin(const engine::Contact& contact) override;
    void OnTriggerBegin(const engine::Contact& contact) override;

protected:
    void OnCreate() override;

    // The blend of the character's current stage.
    float StageBlend() const;
    void PlayDeathSounds(const std::string& bigSound);
    void ShowDamage(Striker& other, const BigInteger& damage, engine::Vec2 pos);
    // Leaves the holder's list and clears the wave when nothing is left.
    void LeaveWave();
    void SwitchShader(const engine::Shader* shader);
    void PunchIn(engine::Object& target);
    void Revive();
    // An enemy that reaches the "EnemyKiller" line loses the wave.
    void LoseAtKiller(const engine::Contact& contact);

    engine::Sequence effectSeq;
    const engine::Shader* sprite = nullptr;
    const engine::Shader* text = nullptr;
    BigInteger hp = BigInteger(1);
    BigInteger givenDamage;
    engine::ColorAccessor barColor{[this] { return BarColor(); },
                                   [this](engine::Color c) { SetBarColor(c); }};

private:
    engine::Color BarColor() const;
    void SetBarColor(engine::Color c);
};

}  // namespace pixling
