#pragma once
// The game's main scene as far as it is built: the field with the pixel rain, the time flow,
// the texts and sounds, the counters, the character and
// the battle.

#include "platform/app/application.h"
#include "platform/core/scene.h"

namespace pixling {

void BuildMainScene(engine::Scene& scene, engine::Application& app);
// The main scene played by the bot, which fills CurrentBattleStats().
void BuildBotGame(engine::Scene& scene, engine::Application& app);
// The same field with the rain at the highest rate the content allows (a dev and benchmark view).
void BuildRainScene(engine::Scene& scene, engine::Application& app);

}  // namespace pixling
