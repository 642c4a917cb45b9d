#pragma once
// The field: where the edges of what the main camera shows lie in the world, with the screen's
// button columns at the sides taken out, so nothing that fights on it hides under a button.
// Measured once before the first frame; a later change of screen size or camera is not
// followed.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace pixling {

class ViewScaler : public engine::Component {
public:
    // Moved onto the four edge midpoints of the visible area.
    engine::Object* Top = nullptr;
    engine::Object* Bottom = nullptr;
    engine::Object* Left = nullptr;
    engine::Object* Right = nullptr;
    // The camera measured; the scene's main camera when not set.
    engine::Camera* camera = nullptr;
    // Screen pixels each side edge loses to a column of buttons.
    float sideInset = 0;

    engine::Vec2 LeftBottom;
    engine::Vec2 RightTop;

    void FindEdges();

protected:
    void OnStart() override;
};

}  // namespace pixling
