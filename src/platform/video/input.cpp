/*
 * Turns the events queued by Push into the state of one frame. BeginFrame clears the previous
 * frame's events, back press and focus change, then passes the queue in order through Accept,
 * which updates the pointer and decides what Events will show. A quit request and the active
 * finger carry over between frames.
 */
#include "platform/video/input.h"

namespace engine {

void Input::BeginFrame() {
    frame_.clear();
    back_ = false;
    focusChange_ = -1;
    std::vector<InputEvent> events;
    // The swap empties the queue, so events pushed later wait for the next frame.
    events.swap(queued_);
    for (const InputEvent& e : events) {
        if (e.kind == InputEvent::Kind::Back) {
            back_ = true;
        } else if (e.kind == InputEvent::Kind::Quit) {
            quit_ = true;
        } else if (e.kind == InputEvent::Kind::FocusLost) {
            focusChange_ = 0;
        } else if (e.kind == InputEvent::Kind::FocusGained) {
            focusChange_ = 1;
        }
        if (Accept(e)) frame_.push_back(e);
    }
}

// With multi-touch off only the first finger down (or the mouse) drives the
// pointer until it is lifted; other fingers are ignored.
bool Input::Accept(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    if (e.kind == Kind::Back || e.kind == Kind::Quit || e.kind == Kind::FocusLost ||
        e.kind == Kind::FocusGained) {
        return true;
    }
    if (multiTouch_) {
        pointer_ = e.position;
        if (e.kind == Kind::PointerDown) held_ = true;
        if (e.kind == Kind::PointerUp) held_ = false;
        return true;
    }
    switch (e.kind) {
        case Kind::PointerDown:
            if (activeFinger_ != -2) return false;
            activeFinger_ = e.finger;
            held_ = true;
            break;
        case Kind::PointerMove:
            if (activeFinger_ != -2 && activeFinger_ != e.finger) return false;
            if (activeFinger_ == -2 && e.finger != -1) return false;  // a hovering finger
            break;
        case Kind::PointerUp:
            // With finger 3 active, lifting finger 4 is dropped; lifting 3 frees the pointer for
            // the next finger down.
            if (activeFinger_ != e.finger) return false;
            activeFinger_ = -2;
            held_ = false;
            break;
        default:
            break;
    }
    pointer_ = e.position;
    return true;
}

}  // namespace engine
