#pragma once
// The enemy looks of the five enemy templates (box, bomb, pixel, present,
// fast): one sheet per look, "Enemy/<kind><look>", with two frames per
// character stage ("<stage>-0", "<stage>-1") and one hurt face per stage
// ("hurt<stage>"), and one animation set per look,
// "AnimatorController/Enemy<Kind><look>", whose blends follow the stage.

#include "assets.h"

namespace artgen {

void WriteEnemies(Assets& assets);

}  // namespace artgen
