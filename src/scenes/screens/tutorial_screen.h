#pragma once
// The tutorial: its manager, the popup and lock templates, the first-drag lesson over the field
// and the locks of the buttons it unlocks.

#include <string>

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace pixling {

class ButtonLocker;
struct ScreensWiring;

// Registers the screens' templates (the tutorial popup, the lock overlay).
void RegisterScreenPrefabs(engine::Scene& scene);
void AddTutorial(engine::Scene& scene, ScreensWiring& wiring);
// Locks `button` until the tutorial that names `buttonKey` as its button has been shown; a tap
// on the lock tells what unlocks it. Null when no tutorial names the button.
ButtonLocker* LockUntilTutorial(engine::Scene& scene, ScreensWiring& wiring, engine::Button& button,
                                const std::string& buttonKey);

}  // namespace pixling
