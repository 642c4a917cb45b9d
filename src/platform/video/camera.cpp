/*
 * Keeps the scene's RenderSystem told which cameras are enabled and converts between world units
 * and screen pixels. WorldToScreen and ScreenToWorld both take their scale from UnitsPerPixel and
 * their offset from PixelRect. Nothing is cached, so results follow the current display and
 * viewport.
 */
#include "platform/video/camera.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/video/display.h"
#include "platform/video/render_system.h"

namespace engine {

Camera* Camera::Main(const Scene& scene) {
    RenderSystem* system = scene.FindSystem<RenderSystem>();
    return system ? system->MainCamera() : nullptr;
}

void Camera::OnEnable() {
    GetScene().GetSystem<RenderSystem>().AddCamera(this);
}

void Camera::OnDisable() {
    GetScene().GetSystem<RenderSystem>().RemoveCamera(this);
}

Rect Camera::PixelRect() const {
    const Display& d = Display::Current();
    float w = float(d.Width()), h = float(d.Height());
    return {viewport.x * w, viewport.y * h, viewport.w * w, viewport.h * h};
}

float Camera::UnitsPerPixel() const {
    Rect r = PixelRect();
    // With orthographicSize 5 and a viewport 1280 pixels high this is 10 / 1280 = 0.0078125.
    return r.h > 0 ? 2 * orthographicSize / r.h : 0;
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    Rect r = PixelRect();
    float k = UnitsPerPixel();
    // The divisions below need a positive scale; without one the viewport's corner is returned.
    if (k <= 0) return {r.x, r.y};
    Vec2 eye = GetTransform().Position();
    return {r.x + r.w / 2 + (world.x - eye.x) / k, r.y + r.h / 2 + (world.y - eye.y) / k};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    Rect r = PixelRect();
    float k = UnitsPerPixel();
    Vec2 eye = GetTransform().Position();
    return {eye.x + (screen.x - r.x - r.w / 2) * k, eye.y + (screen.y - r.y - r.h / 2) * k};
}

}  // namespace engine
