#pragma once
// The character select list: one cell per look; a collected look can be taken as the
// character's own.

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace pixling {

struct ScreensWiring;

engine::Object* AddCharacterScreen(engine::Scene& scene, ScreensWiring& wiring);

}  // namespace pixling
