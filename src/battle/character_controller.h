#pragma once
// The player's creature: aimed by dragging anywhere on the play surface and
// shot by releasing, it flies as a physics body and breaks enemies. It owns the
// damage of one hit, the magnet numbers taken from the abilities and the
// evolution steps of its form (level up, grade up with a relic, shape change).
//
// Set the references while building the scene. Other code reaches the
// character through CharacterData::Connected.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "economy/economy_seams.h"
#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Animator;
class BoxCollider;
class CircleCollider;
class Label;
class Object;
class Rigidbody;
class SaveStore;
class SpriteRenderer;
}  // namespace engine

namespace pixling {

class AbilitySheet;
class AbilitySheetData;
class AimLine;
class BigIntegerVariable;
class CharacterData;
class Evol;
class IntegerVariable;
class RelicSheet;
class SkillSheet;
class SkillSheetData;
class TextManager;
class ViewScaler;

class CharacterController : public engine::Component, public ConnectedCharacter {
public:
    // Slow motion while aiming.
    static constexpr float kTimeRate = 0.2f;
    // Radius and pull of the magnet while the black hole is on.
    static constexpr float kBlackHoleRadius = 5;
    static constexpr float kBlackHolePower = 30;
    // A speed at or below this is left alone so the character can come to rest.
    static constexpr float kRestSpeed = 0.3f;
    // Crystals paid at a grade up whose relic is already at its highest level.
    static constexpr int kCrystalsForMaxedRelic = 4000;
    static constexpr const char* kControlKey = "control";
    static constexpr const char* kFirstTutorialKey = "firstTutorial";

    // Found on the character's own object and its children at the first frame when not set.
    engine::Rigidbody* rb = nullptr;
    CharacterData* CData = nullptr;
    Evol* EvolDB = nullptr;
    RelicSheet* relicDB = nullptr;
    engine::Object* mainCanvas = nullptr;  // parent of reward popups
    engine::Object* exitPopup = nullptr;   // shown by the back key
    // True while something in front of the game takes the back key for itself (a full-screen
    // ad); the exit popup then stays closed.
    std::function<bool()> backTaken;
    IntegerVariable* timeScale = nullptr;  // base time scale of the game (1 normally)
    AbilitySheet* abilityDB = nullptr;
    SkillSheet* skillDB = nullptr;
    ViewScaler* viewScaler = nullptr;
    BigIntegerVariable* crystal = nullptr;
    IntegerVariable* Transformer = nullptr;  // achievement counter of grade ups
    engine::SaveStore* store = nullptr;      // reads "control" and "firstTutorial"
    engine::Object* firstTutorial = nullptr;

    // What a grade up shows in the reward popup ("Prefabs/RelicPopup", under mainCanvas).
    struct Reward {
        std::string title;
        int rank = 3;
        std::string image;
        std::string level;
        std::string info;
    };
    // The last reward a grade up gave (kept also when the content has no popup template).
    Reward lastReward;

    // Children of the character (set in the scene).
    engine::SpriteRenderer* aura = nullptr;  // shown exactly while full power is on
    engine::Label* expLevel = nullptr;       // "Lv." and the experience level
    // The label rides above the body; off for a label fixed on a screen canvas.
    bool expLevelFollows = true;
    AimLine* lr = nullptr;
    engine::CircleCollider* magnet = nullptr;
    engine::Animator* anim = nullptr;
    engine::BoxCollider* col = nullptr;
    engine::SpriteRenderer* sr = nullptr;

    // +1 shoots away from the pull (slingshot), -1 along the swipe.
    int direction = 1;
    // True while a shape change or a boss fight's scale animation runs (the boss
    // fight sets and clears it).
    bool isChanging = false;
    // Set by a release of more than half of the longest drag (and by springs):
    // the flight then holds at least leastSpeed until it nearly stops.
    bool willingToShoot = false;

    float timeRate = kTimeRate;
    float maxDrag = 100;        // screen pixels: screen width / 5
    float lineShorten = 0.01f;  // screen pixels to line units
    float leastSpeed = 0;       // world units per second
    engine::Vec2 currentDrag;
    engine::Vec2 dragCurrentPos;
    engine::Vec2 dragStartPos;
    engine::Vec2 pointerPos;

    // Input from the play surface (and the first-tutorial overlay); positions in screen pixels.
    void StartDrag(engine::Vec2 pointer);
    void WhileDrag(engine::Vec2 pointer);
    void EndDrag();
    void PointerDown(engine::Vec2 pointer);
    // A release within the drag threshold of its press is a tap: it stops the character.
    void PointerUp(engine::Vec2 pointer, float dragThreshold);

    void TimeDistort();
    void TimeRestore();
    void ClearVectors();

    // The damage of one hit: attack, with the critical roll applied as a percentage.
    BigInteger Damage();
    // A hit is shown as critical when its damage exceeds the attack value.
    bool IsCritical(const BigInteger& damage);
    // Full power is on exactly while the aura is shown.
    bool IsFullPower() const;

    void SetAbilityNumbers() override;
    void LevelUp() override;
    void GradeUp(int32_t visualId);
    void EarnRelic();
    void ChangeShape(engine::Vec2 size);
    void PosToCollider();
    void LevelATK();
    void CheckEmergency();
    void CheckAchievement();

    // As the economy sees the character.
    engine::Object& Body() override { return GetObject(); }
    void ReloadAttackBase() override { LevelATK(); }
    void SetLevelText(const std::string& text) override;
    bool IsChanging() const override { return isChanging; }
    engine::Vec2 BodyOffset() const override;
    engine::Vec2 BodySize() const override;

    // The looked-up rows (null until created, or when the sheet lacks the type).
    AbilitySheetData* ATK() const { return atk; }
    AbilitySheetData* CriticalRate() const { return criticalRate; }
    AbilitySheetData* CriticalDamage() const { return criticalDamage; }
    AbilitySheetData* MagnetRange() const { return magnetRange; }
    AbilitySheetData* MagnetPower() const { return magnetPower; }
    AbilitySheetData* LeastSpeed() const { return leastSpeedRow; }
    AbilitySheetData* SpeedAbility() const { return speedAbility; }
    SkillSheetData* BlackHoleSkill() const { return blackHoleSkill; }
    SkillSheetData* AuraSkill() const { return auraSkill; }
    // The shot's force at a full drag.
    int16_t Speed() const;

    // The line's four points in the character's local space.
    const std::array<engine::Vec2, 4>& LinePoints() const { return linePoints; }
    bool Aiming() const { return aiming; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void LookUpRows();
    void FindParts();
    void ApplyAnimation();
    void ShowLine(bool shown);
    void ApplyFullPower();
    void ApplyBlackHole();
    void ShowReward(Reward reward);
    void Save();

    AbilitySheetData* atk = nullptr;
    AbilitySheetData* criticalRate = nullptr;
    AbilitySheetData* criticalDamage = nullptr;
    AbilitySheetData* magnetRange = nullptr;
    AbilitySheetData* magnetPower = nullptr;
    AbilitySheetData* leastSpeedRow = nullptr;
    AbilitySheetData* speedAbility = nullptr;
    SkillSheetData* blackHoleSkill = nullptr;
    SkillSheetData* auraSkill = nullptr;

    // The level label follows the language.
    TextManager* languageSource = nullptr;
    int languageListener = 0;

    std::array<engine::Vec2, 4> linePoints{};
    bool aiming = false;
    bool backWasDown = false;
};

}  // namespace pixling
