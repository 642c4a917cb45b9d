#pragma once
// The game's main scene as far as it is built: the field with the pixel rain, the time flow,
// the texts and sounds, the counters, and a wandering stand-in for the character that collects
// the pixels and evolves.

#include "platform/app/application.h"
#include "platform/core/scene.h"

namespace pixling {

void BuildMainScene(engine::Scene& scene, engine::Application& app);
// The same field with the rain at the highest rate the content allows (a dev and benchmark view).
void BuildRainScene(engine::Scene& scene, engine::Application& app);

}  // namespace pixling
