#pragma once
// The playable battle: the character on a walled field, waves of enemies that
// a start button brings in, pixels from every break that evolve the creature.
// With `bot` set the game plays itself and fills CurrentBattleStats().

#include "platform/app/application.h"
#include "platform/core/scene.h"

namespace pixling {

struct BattleOptions {
    bool bot = false;
};

void BuildBattleScene(engine::Scene& scene, engine::Application& app, const BattleOptions& options);

}  // namespace pixling
