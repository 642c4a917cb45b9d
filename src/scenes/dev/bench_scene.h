#pragma once
// The drawing benchmark ("pixling --scene bench"): 3,000 small moving sprites
// and 100 labels whose text changes every frame. The program's report gives
// the frame-time percentiles.

#include "platform/app/application.h"
#include "platform/core/scene.h"

namespace pixling {

inline constexpr int kBenchSprites = 3000;
inline constexpr int kBenchLabels = 100;

void BuildBenchScene(engine::Scene& scene, engine::Application& app);

}  // namespace pixling
