#pragma once
// The start-up scene's controller: shows "Loading... N%" (in the player's language) while the main
// scene is prepared, then hands over to it. The counter climbs in random steps of 5 to 20 every
// 0.02 to 0.15 s, never ahead of the real progress, so even a main scene that is ready at once
// shows the text at least five times after a first second.

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/motion/routine.h"

namespace engine {
class Application;
class Label;
}  // namespace engine

namespace pixling {

class GreetingSceneController : public engine::Component {
public:
    engine::Label* loadingText = nullptr;
    engine::Application* application = nullptr;
    // The scene that follows.
    std::string mainScene = "game";
    // Loading progress of the main scene, 0 to 1; held at 0.9 until it may become active. None:
    // ready at once (the engine builds a scene in one step when it is activated).
    std::function<float()> progress;

    // The loading text in the player's language; "{0}" is the shown value.
    std::string loadingFormat = "Loading... {0}%";

    // "Loading... " + the shown value + "%".
    static std::string LoadingText(int shown);
    std::string ShownText(int shown) const;
    int Counter() const { return counter; }

protected:
    void OnStart() override;

private:
    engine::Routine Load();
    float Progress() const;

    int counter = 0;
};

}  // namespace pixling
