#pragma once
// What collecting a fruit does beyond its own kind: the treasure box of a relic fruit, and the
// floating text of every pickup. Shared by the pot's fruits and the dropped ones.

#include <memory>
#include <string>

#include "economy/gain_text.h"
#include "numbers/prefab_pool.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "progression/fruit_type.h"

namespace engine {
class Animator;
class BoxCollider;
class Object;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;

// The rising texts of pickups: smaller than the collected numbers, since they are words.
class PickupTexts : public engine::Component {
public:
    static PickupTexts* instance;
    static constexpr const char* kTemplatePath = "Prefabs/PickupText";
    static constexpr int kPoolSize = 6;

    engine::Object* canvas = nullptr;  // the world canvas they rise on
    LimitedPrefabPool* Pool();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::unique_ptr<LimitedPrefabPool> pool;
};

namespace fruit_rewards {

constexpr engine::Color kHasteColour{0, 1, 0, 1};
constexpr engine::Color kBoxColour{1, 235.0f / 255, 4.0f / 255, 1};
constexpr engine::Color kNoSpaceColour{1, 0, 0, 1};
constexpr engine::Color kCrystalColour{0, 1, 1, 1};
constexpr int kNoSpaceCrystals = 10;
// Farthest a pickup text's centre goes from the field's middle, so its longest text stays on
// the field even when the text's own spread moves it further out.
constexpr float kTextCentreLimit = 1.1f - GainText::kSpread.x;

// Shows a fruit as its kind: the animator's blend picks the picture, the box fits its shape.
// Either may be null.
void ShowKind(FruitType type, engine::Animator* animator, engine::BoxCollider* box);
void PlayFX(const std::string& path);
// A treasure box into the first free relic slot, with its sound, text and tutorial step; when
// every slot is full, 10 crystals and the red "NoSpace" text instead. `at` is where the text
// rises, under `canvas` (the particle controller's world canvas when null).
void GiveTreasureBox(BigIntegerVariable* crystal, engine::Vec2 at, engine::Object* canvas);
// A rising text at `at` (world position) in `colour`.
void ShowGain(const std::string& text, engine::Color colour, engine::Vec2 at,
              engine::Object* canvas);

}  // namespace fruit_rewards
}  // namespace pixling
