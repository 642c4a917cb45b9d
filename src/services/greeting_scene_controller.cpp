/*
 * Runs the loading text as a routine on the start-up scene, then asks the application for the main
 * scene. The shown value follows the slower of a random counter and the real progress.
 */
#include "services/greeting_scene_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/app/application.h"
#include "platform/core/scene.h"
#include "platform/ui/label.h"
#include "presentation/text_format.h"

namespace pixling {

constexpr float kHeldProgress = 0.9f;

std::string GreetingSceneController::LoadingText(int shown) {
    return "Loading... " + std::to_string(shown) + "%";
}

std::string GreetingSceneController::ShownText(int shown) const {
    return FormatText(loadingFormat, {std::to_string(shown)});
}

float GreetingSceneController::Progress() const {
    return progress ? progress() : kHeldProgress;
}

void GreetingSceneController::OnStart() {
    if (loadingText) loadingText->SetText(ShownText(10));
    engine::StartRoutine(*this, Load());
}

engine::Routine GreetingSceneController::Load() {
    co_await engine::WaitSeconds(1);
    counter = 0;
    engine::Random& random = GetScene().GetRandom();
    for (;;) {
        const float p = Progress();
        // Both conditions are needed: the progress has to reach the hold point and the counter 90,
        // which takes at least five steps of at most 20.
        if (p >= kHeldProgress && counter >= 90) break;
        counter += random.Range(5, 21);
        const int real = static_cast<int>(std::floor(p * 100));
        // The added 10 continues from the first text: counter 37 at progress 0.9 shows 47.
        if (loadingText) loadingText->SetText(ShownText(std::min(counter, real) + 10));
        co_await engine::WaitSeconds(random.Range(0.02f, 0.15f));
    }
    // Activation allowed: the engine ends this scene after the frame and builds the next.
    if (application) application->LoadScene(mainScene);
}

}  // namespace pixling
