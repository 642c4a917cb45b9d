#pragma once
// The prompts of the main scene, built on the screen canvas over a dimmed background: the exit
// prompt (back key), the cloud prompt (opened by the cloud buttons once they exist) and the
// notice and question boxes that tell the player something about the save or ask before it
// changes.

#include <functional>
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
// A box with the question `text` and Yes and No, in front of everything on the canvas; either
// closes it, Yes then runs `yes`.
engine::Object* ShowQuestion(engine::Object& canvas, const std::string& text,
                             std::function<void()> yes);

}  // namespace pixling
