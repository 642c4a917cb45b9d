#pragma once
// An orthographic camera: it shows orthographicSize world units above and
// below its position, in the viewport rectangle (fractions of the screen, from
// the bottom left). Screen points are logical pixels with y up.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/video/geometry.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr const char* kMainTag = "MainCamera";

    float orthographicSize = 5;
    Rect viewport{0, 0, 1, 1};
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

    // The active camera tagged "MainCamera", else the first active camera; nullptr when none.
    static Camera* Main(const Scene& scene);

    // Pixel rectangle of the viewport on the logical screen.
    Rect PixelRect() const;
    Vec2 WorldToScreen(Vec2 world) const;
    // The world point under a screen point (at depth 0; the view is orthographic).
    Vec2 ScreenToWorld(Vec2 screen) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
