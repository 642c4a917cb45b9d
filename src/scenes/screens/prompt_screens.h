#pragma once
// The prompts of the main scene, built on the screen canvas over a dimmed background: the exit
// prompt (back key), the cloud prompt (opened by the cloud buttons once they exist) and the
// notice box that tells the player something about the save.

#include <string>

namespace engine {
class Application;
class Object;
}  // namespace engine

namespace pixling {

class CloudPopup;
class ExitPopup;

// Both start hidden.
ExitPopup* AddExitPopup(engine::Object& canvas, engine::Application& app);
CloudPopup* AddCloudPopup(engine::Object& canvas);

// A box with `text` and an OK button that closes it, in front of everything on the canvas.
engine::Object* ShowNotice(engine::Object& canvas, const std::string& text);

}  // namespace pixling
