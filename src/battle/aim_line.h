#pragma once
// The aiming line: a row of square dots through its points, in the local space
// of its object, drawn only while enabled.

#include <array>

#include "platform/core/math.h"
#include "platform/video/renderer.h"

namespace pixling {

class AimLine : public engine::Renderer {
public:
    std::array<engine::Vec2, 4> points{};
    engine::Color color{1, 1, 1, 0.85f};
    float dotSize = 0.16f;     // world units
    float dotSpacing = 0.26f;  // world units between dot centres
    // How hard the drag pulls, 0 to 1: the dots grow and warm from `color` toward `fullColor`,
    // so a full-power shot reads at a glance.
    float power = 0;
    engine::Color fullColor{1, 0.62f, 0.2f, 1};
    float DotScale() const { return 0.75f + 0.5f * power; }
    engine::Color CurrentColor() const;

    void Render(engine::Painter& painter) override;
};

}  // namespace pixling
