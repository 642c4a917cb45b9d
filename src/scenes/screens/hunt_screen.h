#pragma once
// The boss hunt page: the silhouette of a line not reached yet, the hunt and reset buttons, and
// the strip with the hunt's time bar over the field while the boss is fought.

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace pixling {

class ConnectedButton;
struct ScreensWiring;

engine::Object* AddHuntScreen(engine::Scene& scene, ScreensWiring& wiring);
// The crossed swords of the counters bar open the hunt too, once its tab is unlocked.
void OpenHuntFromBattleIcon(engine::Scene& scene, ScreensWiring& wiring, ConnectedButton& tab);

}  // namespace pixling
