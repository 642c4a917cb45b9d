#pragma once
// The achievements: each counter reaches goals that pay crystals, with a progress bar; a claim
// can be held to take several levels in a row.

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace pixling {

class ConnectedButton;
struct ScreensWiring;

engine::Object* AddAchievementScreen(engine::Scene& scene, ScreensWiring& wiring);
// The tab's badge, which the achievement manager shows while a claim waits.
void AddAchievementBadge(engine::Scene& scene, ScreensWiring& wiring, ConnectedButton& tab);

}  // namespace pixling
