#pragma once
// Turns the frame's pointer input into element events before any component's
// frame step: ray casts the canvases, sends down, up, click, drag begin, drag
// and drag end, and keeps the back key.

#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/events.h"

namespace engine {

class Canvas;
class Graphic;

struct RaycastHit {
    Graphic* graphic = nullptr;
    Object* object = nullptr;
};

class EventSystem final : public SceneSystem {
public:
    static constexpr float kDefaultDragThreshold = 10;

    explicit EventSystem(Scene& scene) : scene_(scene) {}

    // Pixels the pointer must move from the press before a drag begins.
    float dragThreshold = kDefaultDragThreshold;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

    // The pointer-receiving elements under a screen point, topmost first.
    std::vector<RaycastHit> Raycast(Vec2 screen) const;

    // Escape or the platform's back button was pressed this frame.
    bool BackPressed() const;
    // The object a press is on (for the input surface's own tap test).
    Object* PressTarget() const { return press_; }
    bool Dragging() const { return dragging_; }

    void BeforeFrame() override;

private:
    void Down(Vec2 at, int64_t id);
    void Move(Vec2 at);
    void Up(Vec2 at);
    // A press may outlive the objects it is on: those are dropped before they are called.
    void ForgetDestroyedTargets();
    PointerEvent Event(Vec2 at) const;
    std::vector<Canvas*> CanvasesTopFirst() const;

    Scene& scene_;
    std::vector<Canvas*> canvases_;
    bool pressed_ = false;
    bool dragging_ = false;
    Object* press_ = nullptr;  // receives up and click
    Object* drag_ = nullptr;   // receives the drag events
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    int64_t pointerId_ = -1;
};

}  // namespace engine
