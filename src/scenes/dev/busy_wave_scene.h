#pragma once
// The main game at its busiest ("pixling --scene busy"): the bot fighting a late wave (wave 181,
// twenty rows of boxes), the special kinds spawning on their timers, both rains falling at the
// highest rate and coin bursts keeping about ten thousand particles in the air. The program's
// report gives the frame-time percentiles; the busy-wave benchmark drives the same scene.
//
// The enemy line is lifted: the rows pile up on the field instead of ending the wave early, as
// they do in front of a player whose character cannot keep up, and the next wave's rows start
// as soon as the last ones are out (up to sixty enemies). The coin and pixel emitters hold more
// particles than in the game (which stops at a thousand each), so the field carries that load.

#include <cstddef>

#include "platform/app/application.h"
#include "platform/core/scene.h"

namespace pixling {

inline constexpr int kBusyWave = 180;
inline constexpr size_t kBusyParticles = 10000;
inline constexpr size_t kBusyMostEnemies = 60;

void BuildBusyWaveScene(engine::Scene& scene, engine::Application& app);

// Particles alive in the scene's emitters.
size_t AliveParticles(engine::Scene& scene);

}  // namespace pixling
