#pragma once
// The screen a windowed run shows instead of the game when its content folder has problems:
// a plain list of them (place and message), so the player or maintainer sees why the game
// does not start. The back key closes it, as does the window.

#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/core/scene.h"

namespace pixling {

// `lines` are the problems as "<place>: <message>"; the back key quits with exit code 1.
void BuildContentErrorScreen(engine::Scene& scene, engine::Application& app,
                             const std::vector<std::string>& lines);

}  // namespace pixling
