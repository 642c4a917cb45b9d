#pragma once
// The calls the pixel economy makes into parts of the game built on top of it: the character,
// the wave spawner, the tutorial and the upgrade panels. Each implements its interface and
// registers where the economy looks (CharacterData::Connected, ParticleController fields, the
// static slot); a missing one is skipped.

#include <cstdint>
#include <string>

#include "platform/core/math.h"

namespace engine {
class Object;
}

namespace pixling {

// The character on the field, as the economy sees it.
class ConnectedCharacter {
public:
    virtual ~ConnectedCharacter() = default;

    // The object whose scale shows the growth toward the next form.
    virtual engine::Object& Body() = 0;
    // Advances the character one form (CharacterData::Id + 1) and saves it.
    virtual void LevelUp() = 0;
    // The attack base follows the evolution row the character is at.
    virtual void ReloadAttackBase() = 0;
    // Shows the level label ("Lv.34" in English).
    virtual void SetLevelText(const std::string& text) = 0;
    // True while its shape changes; growth is left alone then.
    virtual bool IsChanging() const = 0;
    // The body box: offset from the body's position and its size, in the body's local units.
    virtual engine::Vec2 BodyOffset() const = 0;
    virtual engine::Vec2 BodySize() const = 0;
    // Re-reads the ability values after an upgrade (speed, magnet, attack).
    virtual void SetAbilityNumbers() {}
};

// The wave spawner: fits its enemies to the character's new shape.
class EnemyReshaper {
public:
    virtual ~EnemyReshaper() = default;
    virtual void ReshapeChildren() = 0;
};

// The tutorial's check points, stored by number.
enum class TutorialParamEnum : int32_t { wave = 0, level = 1, treasureBox = 2, battleEnd = 3 };

class TutorialSlot {
public:
    virtual ~TutorialSlot() = default;
    virtual void CheckTutorial(TutorialParamEnum param) = 0;

    // The tutorial manager of the scene, or none.
    static TutorialSlot* instance;
};

// A screen panel that shows prices or amounts and redraws them after an evolution.
class InfoPanel {
public:
    virtual ~InfoPanel() = default;
    virtual void RefreshInfo() = 0;
};

}  // namespace pixling
