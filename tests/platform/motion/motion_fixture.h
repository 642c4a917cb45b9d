#pragma once
// A scene stepped at 60 frames per second for the motion tests.

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/motion/color_target.h"

namespace engine {

// A colour holder standing in for a sprite.
class Tint : public Component, public ColorTarget {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Color color{1, 0.5f, 0.25f, 1};
};

class MotionTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    Object* Make(const char* name) {
        Object* o = nullptr;
        scene.Build([&] { o = scene.CreateObject(name); });
        return o;
    }
    Content content{"/nonexistent"};
    FixedClock clock;
    Scene scene{content, clock};
};

}  // namespace engine
