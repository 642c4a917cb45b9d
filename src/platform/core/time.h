#pragma once
// Frame and physics time as the scene advances it.

#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kDefaultFixedStep = 0.02f;
    static constexpr int kTargetFrameRate = 60;

    float timeScale = 1;                       // 0 pauses game time; frame steps still run
    float fixedDeltaTime = kDefaultFixedStep;  // game time of one physics step
    float deltaTime = 0;          // scaled game time of this frame (or of this physics step)
    float unscaledDeltaTime = 0;  // real time of this frame
    double time = 0;              // scaled game time since the scene started
    double unscaledTime = 0;      // real time since the scene started
    double fixedTime = 0;         // game time of the physics steps run so far
    int64_t frameCount = 0;
    int64_t physicsStepCount = 0;
    bool inPhysicsStep = false;
};

}  // namespace engine
