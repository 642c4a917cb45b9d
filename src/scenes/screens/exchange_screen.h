#pragma once
// The exchange: crystals buy pixels or coins in amounts that grow with the player's progress.

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace pixling {

struct ScreensWiring;

engine::Object* AddExchangeScreen(engine::Scene& scene, ScreensWiring& wiring);

}  // namespace pixling
