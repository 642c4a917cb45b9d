#pragma once
// Field objects ("FieldObject/object1".."object7", "FieldObject/sandglass")
// with the shared set "AnimatorController/FieldObject" (Blend = id / 6), and
// the three fruits ("Fruit/haste", "Fruit/relic", "Fruit/crystal") with the
// set "AnimatorController/Fruit" (Blend = type x 0.5).

#include "assets.h"

namespace artgen {

constexpr int kFieldObjects = 8;

void WriteFieldObjects(Assets& assets);
void WriteFruits(Assets& assets);

}  // namespace artgen
