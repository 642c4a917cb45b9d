#pragma once
// The collection: one cell per look, with a one-time crystal reward for each collected look.

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace pixling {

class ConnectedButton;
class Evol;
class IntegerList;
struct ScreensWiring;

engine::Object* AddCollectionScreen(engine::Scene& scene, ScreensWiring& wiring);
// The tab's badge: shown while a collected look's reward waits.
void AddCollectionBadge(engine::Scene& scene, ScreensWiring& wiring, ConnectedButton& tab);
bool AnyCollectionReward(const Evol* evol, const IntegerList* collected);

}  // namespace pixling
