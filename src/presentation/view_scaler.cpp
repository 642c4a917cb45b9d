/*
 * Measures the visible field in world units. OnStart runs FindEdges, which turns four screen
 * points into world positions, moves the edge objects that are set onto them and keeps two
 * opposite corners for other code to read.
 */
#include "presentation/view_scaler.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"

namespace pixling {

void ViewScaler::OnStart() {
    FindEdges();
}

void ViewScaler::FindEdges() {
    engine::Camera* view = camera ? camera : engine::Camera::Main(GetScene());
    if (!view) {
        engine::Log::Error("ViewScaler: no main camera; the field bounds stay at the origin");
        return;
    }
    const engine::Display& screen = engine::Display::Current();
    const int width = screen.Width();
    const int height = screen.Height();
    const float halfWidth = float(width / 2);
    const float halfHeight = float(height / 2);
    const engine::Rect& port = view->viewport;

    // The horizontal edges span the whole screen; the vertical ones follow the
    // viewport, so a letter-boxed camera gives a field shorter than the screen.
    const engine::Vec2 right = view->ScreenToWorld({float(width) - sideInset, halfHeight});
    const engine::Vec2 left = view->ScreenToWorld({sideInset, halfHeight});
    // The viewport is in fractions of the screen: y 0.1 and h 0.8 on a height of 1000 put the top
    // at 900 and the bottom at 100.
    const engine::Vec2 top = view->ScreenToWorld({halfWidth, (port.y + port.h) * float(height)});
    const engine::Vec2 bottom = view->ScreenToWorld({halfWidth, port.y * float(height)});

    if (Right) Right->GetTransform().SetPosition(right);
    if (Left) Left->GetTransform().SetPosition(left);
    if (Top) Top->GetTransform().SetPosition(top);
    if (Bottom) Bottom->GetTransform().SetPosition(bottom);
    // Each corner joins the x of a side edge with the y of a horizontal one, so the inset counts
    // here too.
    LeftBottom = {left.x, bottom.y};
    RightTop = {right.x, top.y};
}

}  // namespace pixling
