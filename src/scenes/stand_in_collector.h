#pragma once
// A stand-in for the character until the battle brings the real one: a creature that wanders
// slowly over the lower field, collects the particles that touch its body and pulls the ones
// inside its magnet. It takes the character's place in CharacterData::Connected.

#include <string>

#include "economy/economy_seams.h"
#include "platform/core/component.h"

namespace engine {
class Label;
class SpriteRenderer;
}  // namespace engine

namespace pixling {

class CharacterData;

class WanderingCollector : public engine::Component, public ConnectedCharacter {
public:
    CharacterData* cData = nullptr;
    engine::SpriteRenderer* look = nullptr;
    engine::Label* levelLabel = nullptr;
    float halfWidth = 2.5f;  // how far it wanders from the centre
    float baseY = -3.5f;
    float speed = 0.25f;  // wander cycles per second, slowed by a sine

    engine::Object& Body() override { return GetObject(); }
    void LevelUp() override;
    void ReloadAttackBase() override {}
    void SetLevelText(const std::string& text) override;
    bool IsChanging() const override { return false; }
    engine::Vec2 BodyOffset() const override { return {0, 0}; }
    engine::Vec2 BodySize() const override { return {1, 1}; }

    // The picture of the look the character data names: "Character/char<line>-<stage>#0".
    static std::string LookPath(int visualId);
    void ShowLook();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
};

}  // namespace pixling
