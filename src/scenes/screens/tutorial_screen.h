#pragma once
// The tutorial: its manager, the popup and lock templates, the first-drag lesson over the field
// and the locks of the buttons it unlocks.

#include <string>

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace pixling {

struct ScreensWiring;

// Registers the screens' templates (the tutorial popup, the lock overlay).
void RegisterScreenPrefabs(engine::Scene& scene);
void AddTutorial(engine::Scene& scene, ScreensWiring& wiring);
// Locks `button` until the tutorial that names `buttonKey` as its button has been shown.
void LockUntilTutorial(engine::Scene& scene, engine::Button& button, const std::string& buttonKey);

}  // namespace pixling
