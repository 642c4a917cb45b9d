/*
 * Draws the aiming line as separate squares, segment by segment, with `power` setting both their
 * size and their tint.
 */
#include "battle/aim_line.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace pixling {

engine::Color AimLine::CurrentColor() const {
    // Clamped so that the blend never leaves the range between the two colours.
    const float t = std::clamp(power, 0.0f, 1.0f);
    return {color.r + (fullColor.r - color.r) * t, color.g + (fullColor.g - color.g) * t,
            color.b + (fullColor.b - color.b) * t, color.a + (fullColor.a - color.a) * t};
}

void AimLine::Render(engine::Painter& painter) {
    const engine::Affine world = GetTransform().WorldMatrix();
    const float half = dotSize * 0.5f * DotScale();
    const engine::Color tint = CurrentColor();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const engine::Vec2 from = world.Apply(points[i]);
        const engine::Vec2 to = world.Apply(points[i + 1]);
        const float length = engine::Vec2::Distance(from, to);
        // Coinciding points would otherwise divide by zero below.
        if (length <= 0) continue;
        // The extra one is the dot at the segment's start: length 1 at spacing 0.26 gives 3 + 1
        // dots, the last at 0.78.
        const int dots = static_cast<int>(std::floor(length / dotSpacing)) + 1;
        for (int d = 0; d < dots; ++d) {
            const engine::Vec2 at = engine::Vec2::Lerp(from, to, d * dotSpacing / length);
            // Dots shrink toward the tip so the line reads as a direction.
            const float shrink =
                1.0f - 0.5f * (static_cast<float>(i) + d * dotSpacing / length) / 3.0f;
            // Takes only the position from the object's matrix, so its scale does not resize the
            // dots.
            engine::Affine place;
            place.tx = at.x;
            place.ty = at.y;
            painter.DrawRect(place,
                             {-half * shrink, -half * shrink, 2 * half * shrink, 2 * half * shrink},
                             nullptr, {}, tint);
        }
    }
}

}  // namespace pixling
