/*
 * Turns queued pointer input into calls on element handlers, following one pointer at a time. Down
 * ray casts the canvases and picks from the topmost hit the object that owns the press and the one
 * that owns the drag, which may differ. Move starts and feeds the drag, and Up ends the press,
 * decides on a click and clears the state. Handlers are looked up again for each later event,
 * because game code may have disabled or destroyed them in between.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"

namespace engine {
namespace {

// The nearest handler of kind H on the object or its ancestors.
template <class H>
H* FindHandler(Object* from, Object** owner = nullptr) {
    // The owner is written only on success, so callers preset it to null. Inactive objects are
    // passed over, but the search still goes on to their parents.
    for (Object* o = from; o; o = o->Parent()) {
        if (!o->ActiveInHierarchy()) continue;
        for (const auto& c : o->Components()) {
            auto* h = dynamic_cast<H*>(c.get());
            if (h && c->IsActiveAndEnabled()) {
                if (owner) *owner = o;
                return h;
            }
        }
    }
    return nullptr;
}

// Unlike FindHandler, accepts a handler only on the object itself; one found on an ancestor gives
// null. This keeps an event from moving to a parent when the chosen object's own handler has been
// disabled.
template <class H>
H* HandlerOn(Object* o) {
    if (!o) return nullptr;
    Object* owner = nullptr;
    H* h = FindHandler<H>(o, &owner);
    return owner == o ? h : nullptr;
}

// Whether o is still one of the scene's live objects (a press may outlive its target).
bool Alive(const Scene& scene, const Object* o) {
    if (!o) return false;
    std::vector<Object*> stack = scene.Roots();
    while (!stack.empty()) {
        // The pointer sought is only compared until it is found in the tree, since it may point to
        // an object that no longer exists.
        Object* each = stack.back();
        stack.pop_back();
        if (each == o) return !each->IsDestroyed();
        for (Object* child : each->Children()) stack.push_back(child);
    }
    return false;
}

// Listeners are game code: a failing one is logged and the others still run.
template <class Call>
void Guarded(const char* what, Call call) {
    try {
        call();
    } catch (...) {
        Log::Error(std::string(what) + " handler failed: " + CurrentFailure());
    }
}

}  // namespace

void EventSystem::AddCanvas(Canvas* c) {
    // Registering a canvas twice would make its elements appear twice in the hits.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void EventSystem::RemoveCanvas(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

std::vector<Canvas*> EventSystem::CanvasesTopFirst() const {
    std::vector<Canvas*> order = canvases_;
    std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
        // Overlays come before world canvases; the sorting layer counts only between world
        // canvases. Overlays of order 0 and 5 with world canvases of order 1 and 3 in one layer
        // sort to 0, 5, 1, 3 and end as 5, 0, 3, 1. For equal keys the reversal puts the canvas
        // registered later first.
        if (a->ScreenSpace() != b->ScreenSpace()) return a->ScreenSpace();
        if (!a->ScreenSpace() && a->SortingLayerIndex() != b->SortingLayerIndex()) {
            return a->SortingLayerIndex() < b->SortingLayerIndex();
        }
        return a->sortingOrder < b->sortingOrder;
    });
    // Sorted back to front within each kind above; reverse each kind's part for top first.
    auto firstWorld =
        std::find_if(order.begin(), order.end(), [](const Canvas* c) { return !c->ScreenSpace(); });
    std::reverse(order.begin(), firstWorld);
    std::reverse(firstWorld, order.end());
    return order;
}

std::vector<RaycastHit> EventSystem::Raycast(Vec2 screen) const {
    std::vector<RaycastHit> hits;
    Display& display = Display::Current();
    const Camera* camera = Camera::Main(scene_);
    Painter painter(display.Backend(), camera);
    for (Canvas* canvas : CanvasesTopFirst()) {
        if (canvas->ScreenSpace()) {
            painter.UseScreen();
        } else {
            // The letter-box bars show nothing of the world, so nothing of it is hit there.
            if (!camera || !camera->PixelRect().Contains(screen)) continue;
            painter.UseWorld();
        }
        Vec2 point = canvas->ScreenSpace() ? screen : camera->ScreenToWorld(screen);
        std::vector<RaycastHit> own;
        canvas->VisitGraphics(painter,
                              [&](Graphic& g, const Affine& m, const std::optional<Rect>& clip) {
                                  if (!g.raycastTarget) return;
                                  if (clip && !clip->Contains(screen)) return;
                                  // The clip is tested in screen pixels, but the rectangle in the
                                  // element's own units, so a rotated or scaled element is hit by
                                  // its true shape.
                                  Vec2 local = m.Inverse().Apply(point);
                                  if (RectTransform::LocalRectOf(g.GetObject()).Contains(local)) {
                                      own.push_back({&g, &g.GetObject()});
                                  }
                              });
        // Graphics are visited in drawing order, so the reversed list has the topmost first.
        hits.insert(hits.end(), own.rbegin(), own.rend());
    }
    painter.ClearClip();
    return hits;
}

bool EventSystem::BackPressed() const {
    return Display::Current().GetInput().BackPressed();
}

// While one finger is pressed, the down, move and up events of other fingers are ignored. Moves
// without a press do nothing.
void EventSystem::BeforeFrame() {
    for (const InputEvent& e : Display::Current().GetInput().Events()) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                if (!pressed_) Down(e.position, e.finger);
                break;
            case InputEvent::Kind::PointerMove:
                if (pressed_ && e.finger == pointerId_) Move(e.position);
                break;
            case InputEvent::Kind::PointerUp:
                if (pressed_ && e.finger == pointerId_) Up(e.position);
                break;
            default:
                break;
        }
    }
}

PointerEvent EventSystem::Event(Vec2 at) const {
    // The third value is the step since lastPosition_, so that field must be updated after the
    // events of a move are built.
    return {at, pressPosition_, at - lastPosition_, pointerId_, dragging_};
}

void EventSystem::Down(Vec2 at, int64_t id) {
    pressed_ = true;
    dragging_ = false;
    pointerId_ = id;
    pressPosition_ = lastPosition_ = at;
    press_ = drag_ = nullptr;
    std::vector<RaycastHit> hits = Raycast(at);
    if (hits.empty()) return;
    Object* top = hits.front().object;
    PointerEvent e = Event(at);
    // The press goes to the nearest down handler, else the nearest click handler, else the nearest
    // up handler. Only the topmost hit and its ancestors are asked; elements beneath it get
    // nothing.
    if (auto* h = FindHandler<PointerDownHandler>(top, &press_)) {
        Guarded("pointer down", [&] { h->OnPointerDown(e); });
    } else if (!FindHandler<PointerClickHandler>(top, &press_)) {
        FindHandler<PointerUpHandler>(top, &press_);
    }
    FindHandler<DragHandler>(top, &drag_);
    // A handler without a threshold, such as Slider, begins its drag on the press itself. The
    // event was built before dragging_ changed, so its own flag is set by hand.
    if (auto* d = HandlerOn<DragHandler>(drag_); d && !d->UseDragThreshold()) {
        dragging_ = true;
        e.dragging = true;
        Guarded("begin drag", [&] { d->OnBeginDrag(e); });
    }
}

void EventSystem::ForgetDestroyedTargets() {
    if (drag_ && !Alive(scene_, drag_)) drag_ = nullptr;
    if (press_ && !Alive(scene_, press_)) press_ = nullptr;
}

void EventSystem::Move(Vec2 at) {
    ForgetDestroyedTargets();
    // Distance is measured from the press, so slow movement adds up. With a threshold of 10, a
    // press at (100, 100) and a move to (106, 108) is exactly 10 away and begins the drag; the
    // same move then also sends the first OnDrag.
    if (!dragging_ && drag_ && Vec2::Distance(at, pressPosition_) >= dragThreshold) {
        dragging_ = true;
        PointerEvent e = Event(at);
        // A drag taken by another object than the press ends the press without a click.
        if (press_ && press_ != drag_) {
            if (auto* up = HandlerOn<PointerUpHandler>(press_)) {
                Guarded("pointer up", [&] { up->OnPointerUp(e); });
            }
            press_ = nullptr;
        }
        if (auto* d = HandlerOn<DragHandler>(drag_)) {
            Guarded("begin drag", [&] { d->OnBeginDrag(e); });
        }
    }
    if (dragging_ && drag_) {
        if (auto* d = HandlerOn<DragHandler>(drag_)) {
            PointerEvent e = Event(at);
            Guarded("drag", [&] { d->OnDrag(e); });
        }
    }
    lastPosition_ = at;
}

void EventSystem::Up(Vec2 at) {
    // A release where the pointer already was makes no move, which would have checked these.
    ForgetDestroyedTargets();
    // This last step can itself cross the threshold and take the press away, so it must come
    // before the click is decided.
    if (at != lastPosition_) Move(at);
    PointerEvent e = Event(at);
    if (press_) {
        if (auto* up = HandlerOn<PointerUpHandler>(press_)) {
            Guarded("pointer up", [&] { up->OnPointerUp(e); });
        }
    }
    // A click needs the release on the pressed element (or inside it) and no drag of it.
    if (press_ && Alive(scene_, press_) && !(dragging_ && drag_ == press_)) {
        std::vector<RaycastHit> hits = Raycast(at);
        Object* clickOwner = nullptr;
        // The search starts at the topmost hit, so releasing over a label inside a button still
        // finds the button.
        if (!hits.empty()) FindHandler<PointerClickHandler>(hits.front().object, &clickOwner);
        if (clickOwner == press_) {
            if (auto* click = HandlerOn<PointerClickHandler>(press_)) {
                Guarded("click", [&] { click->OnPointerClick(e); });
            }
        }
    }
    if (dragging_ && drag_ && Alive(scene_, drag_)) {
        if (auto* d = HandlerOn<DragHandler>(drag_)) {
            Guarded("end drag", [&] { d->OnEndDrag(e); });
        }
    }
    // Cleared last, so PressTarget() and Dragging() still describe this press while the handlers
    // above run.
    pressed_ = dragging_ = false;
    press_ = drag_ = nullptr;
}

}  // namespace engine
