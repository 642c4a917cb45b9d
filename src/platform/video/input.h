#pragma once
// Pointer, touch and key state for the frame, fed by the video backend (or by
// tests) and read by the UI's event system. Positions are logical screen pixels
// with the origin at the bottom left.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Back, Quit, FocusLost, FocusGained };
    Kind kind = Kind::PointerMove;
    Vec2 position;
    int64_t finger = -1;  // -1 for the mouse, else the touch finger id
};

class Input {
public:
    // Turns later touches while one finger is down into nothing (the default).
    void SetMultiTouch(bool enabled) { multiTouch_ = enabled; }
    bool MultiTouch() const { return multiTouch_; }

    // Takes one event from the backend or a test; applied in order by BeginFrame.
    void Push(const InputEvent& event) { queued_.push_back(event); }
    // Starts a frame: this frame's events become the ones below.
    void BeginFrame();

    // The events of this frame, after the multi-touch filter.
    const std::vector<InputEvent>& Events() const { return frame_; }
    Vec2 PointerPosition() const { return pointer_; }
    bool PointerHeld() const { return held_; }
    bool BackPressed() const { return back_; }
    bool QuitRequested() const { return quit_; }
    // The last focus change of this frame: -1 none, 0 lost, 1 regained.
    int FocusChange() const { return focusChange_; }

private:
    bool Accept(const InputEvent& event);

    std::vector<InputEvent> queued_;
    std::vector<InputEvent> frame_;
    Vec2 pointer_;
    bool held_ = false;
    int64_t activeFinger_ = -2;  // the finger (or -1 mouse) driving the pointer, -2 none
    bool multiTouch_ = false;
    bool back_ = false;
    bool quit_ = false;
    int focusChange_ = -1;
};

}  // namespace engine
