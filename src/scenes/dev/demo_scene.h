#pragma once
// A small placeholder scene for the program to run until the game's own
// scenes exist: a few objects kept moving, so a run exercises the engine.

#include "platform/app/application.h"
#include "platform/core/scene.h"

namespace pixling {

void BuildDemoScene(engine::Scene& scene, engine::Application& app);

}  // namespace pixling
