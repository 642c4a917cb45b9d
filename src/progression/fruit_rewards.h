#pragma once
// What collecting a fruit does beyond its own kind: the treasure box of a relic fruit, and the
// floating text of every pickup. Shared by the pot's fruits and the dropped ones.

#include <string>

#include "platform/core/math.h"

namespace engine {
class Object;
}

namespace pixling {

class BigIntegerVariable;

namespace fruit_rewards {

constexpr engine::Color kHasteColour{0, 1, 0, 1};
constexpr engine::Color kBoxColour{1, 235.0f / 255, 4.0f / 255, 1};
constexpr engine::Color kNoSpaceColour{1, 0, 0, 1};
constexpr engine::Color kCrystalColour{0, 1, 1, 1};
constexpr int kNoSpaceCrystals = 10;

std::string Text(const std::string& key);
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
