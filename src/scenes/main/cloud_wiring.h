#pragma once
// The cloud copy in the main scene: the cloud prompt, the questions that show both copies, the
// restart from the start-up scene after a load, and the entry points for the settings screen's
// cloud buttons.

namespace engine {
class Application;
class Object;
}  // namespace engine

namespace pixling {

class CloudPopup;
class SaveManager;

// Call after the backend is added (AddBackEnd) and the screen canvas exists.
CloudPopup* AddCloud(engine::Application& app, SaveManager& save, engine::Object& canvas);

// For the settings screen's buttons: opens the prompt before a cloud save (true) or load
// (false), and the undo of the last cloud load.
void OpenCloudPrompt(bool toSave);
void UndoLastCloudLoad();

}  // namespace pixling
