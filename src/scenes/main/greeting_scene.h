#pragma once
// The start-up scene: the game's name and the loading text on a dark screen, until the main
// scene ("game") takes over.

#include "platform/app/application.h"
#include "platform/core/scene.h"

namespace pixling {

void BuildGreetingScene(engine::Scene& scene, engine::Application& app);

}  // namespace pixling
