#pragma once
// Particle and effect textures: the break and bomb explosions per stage
// ("LoadedTexture/explosion<n>", "LoadedTexture/explosion1<n>"), the plain
// particle shapes ("Particle/square", "Particle/coin", "Particle/dot",
// "Particle/spark") and the full-power aura ("Effect/aura" with the set
// "AnimatorController/Aura").

#include "assets.h"

namespace artgen {

void WriteEffects(Assets& assets);

}  // namespace artgen
