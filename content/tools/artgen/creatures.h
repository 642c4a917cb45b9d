#pragma once
// The forty creature forms (ten lines of four stages), their animation
// sheets "Character/char<line+1>-<stage+1>" and the animation sets
// "AnimatorController/Character<line>".

#include "assets.h"

namespace artgen {

void WriteCreatures(Assets& assets);

// One still of a form, used by other pictures (boss hunt silhouettes, icons).
Image CreatureStill(int line, int stage);

}  // namespace artgen
