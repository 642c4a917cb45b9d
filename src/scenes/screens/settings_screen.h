#pragma once
// The settings page: language, music and effect volumes, push messages, the control
// direction, the shake of the field, and the save tools.

namespace engine {
class Application;
class Scene;
}  // namespace engine

namespace pixling {

struct ScreensWiring;

// Adds the page to wiring.pages.
void AddSettingsScreen(engine::Scene& scene, engine::Application& app, ScreensWiring& wiring);

}  // namespace pixling
