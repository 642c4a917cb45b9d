#pragma once
// Pointer events and the handler interfaces that components implement to get
// them. A press goes to the nearest object, from the topmost element under the
// pointer up through its ancestors, that handles it.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Object;

struct PointerEvent {
    Vec2 position;       // logical screen pixels, y up
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the previous event of this press
    int64_t pointerId = -1;
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
// Drags begin once the pointer has moved the event system's drag threshold
// from the press, unless the handler asks to start at once.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual bool UseDragThreshold() const { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

// Forwards every pointer event to functions set in the scene (an input surface).
class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public DragHandler {
public:
    using Listener = std::function<void(const PointerEvent&)>;
    Listener onPointerDown, onPointerUp, onClick, onBeginDrag, onDrag, onEndDrag;

    void OnPointerDown(const PointerEvent& e) override { Call(onPointerDown, e); }
    void OnPointerUp(const PointerEvent& e) override { Call(onPointerUp, e); }
    void OnPointerClick(const PointerEvent& e) override { Call(onClick, e); }
    void OnBeginDrag(const PointerEvent& e) override { Call(onBeginDrag, e); }
    void OnDrag(const PointerEvent& e) override { Call(onDrag, e); }
    void OnEndDrag(const PointerEvent& e) override { Call(onEndDrag, e); }

private:
    static void Call(const Listener& l, const PointerEvent& e) {
        if (l) l(e);
    }
};

}  // namespace engine
