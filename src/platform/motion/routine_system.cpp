/*
 * Runs coroutines in reusable slots, each told apart by a generation number. Start resumes a
 * routine at once; Resume runs it to its next wait, then frees the slot or has ArmWait record when
 * the wait ends. AfterFrameStep asks WaitOver about the waiting routines and resumes those that
 * are due. Bodies, conditions and destructors may call back in and grow slots_, so a reference
 * into it must not be used after such a call.
 */
#include "platform/motion/routine_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/motion/slot_list.h"

namespace engine {
namespace {

// Game time is a sum of float steps; a wait of 1 s at 60 frames per second
// must end on the 60th frame, not the 61st.
constexpr double kTimeSlack = 1e-5;

std::string OwnerName(const Object* object, const Component* component) {
    const Object* o = component ? &component->GetObject() : object;
    return o ? o->Name() : std::string("?");
}

}  // namespace

RoutineSystem::~RoutineSystem() {
    for (Slot& slot : slots_) {
        if (slot.handle) slot.handle.destroy();
    }
}

RoutineHandle RoutineSystem::Start(Object& object, Component* component, Routine routine) {
    Routine::Handle handle = routine.Release();
    // A Routine already moved from or released gives a handle that is not running.
    if (!handle) return {};
    const bool live = component ? component->IsActiveAndEnabled()
                                : object.ActiveInHierarchy() && !object.IsDestroyed();
    if (!live) {
        // Release() ended the Routine's ownership, so this path must destroy the frame itself.
        handle.destroy();
        Log::Error("a routine was not started because '" + object.Name() + "' is not active");
        return {};
    }
    const uint32_t index = TakeSlot(slots_, free_);
    Slot& slot = slots_[index];
    slot.handle = handle;
    // One owner is recorded, never both, which lets StopOwnedBy tell an object's own routines from
    // those of its components.
    slot.object = component ? nullptr : &object;
    slot.component = component;
    slot.stopping = false;
    // Copied before Resume, because the body may run to its end there and free the slot. The
    // returned handle then holds the old generation and reads as not running.
    const uint32_t generation = slot.generation;
    Resume(index);
    return RoutineHandle(this, index, generation);
}

bool RoutineSystem::IsRunning(uint32_t index, uint32_t generation) const {
    return index < slots_.size() && slots_[index].generation == generation &&
           slots_[index].handle && !slots_[index].stopping;
}

void RoutineSystem::Stop(uint32_t index, uint32_t generation) {
    if (!IsRunning(index, generation)) return;
    if (slots_[index].resuming) {
        slots_[index].stopping = true;  // freed once its body suspends
    } else {
        Free(index);
    }
}

void RoutineSystem::StopOwnedBy(const Object* object, const Component* component) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (!slot.handle) continue;
        if ((component && slot.component == component) || (object && slot.object == object)) {
            Stop(i, slot.generation);
        }
    }
}

void RoutineSystem::ComponentStopped(Component& component) {
    if (RunningCount() > 0) StopOwnedBy(nullptr, &component);
}

void RoutineSystem::ObjectDeactivated(Object& object) {
    if (RunningCount() > 0) StopOwnedBy(&object, nullptr);
}

void RoutineSystem::Free(uint32_t index) {
    Slot& slot = slots_[index];
    Routine::Handle handle = slot.handle;
    // The slot is emptied and given a new generation before the frame goes, so old handles no
    // longer match: one made with generation 0 fails once the slot holds 1. Code run by the
    // destructors may already take this slot again.
    slot = Slot{};
    slot.generation = ++generationCounter_;
    free_.push_back(index);
    // Last: destroying the frame runs the routine's destructors, which may
    // start or stop routines and so grow slots_.
    handle.destroy();
}

void RoutineSystem::Resume(uint32_t index) {
    // While this is set, Stop only marks the slot, since a coroutine frame must not be destroyed
    // while its body is running.
    slots_[index].resuming = true;
    Routine::Handle handle = slots_[index].handle;
    handle.resume();
    Slot& slot = slots_[index];  // slots_ may have grown meanwhile
    slot.resuming = false;
    if (handle.done()) {
        if (std::exception_ptr failure = handle.promise().failure) {
            try {
                // Rethrown so that the message is built inside a handler; the failure goes no
                // further and ends this routine alone. The log comes before Free, which clears the
                // owner.
                std::rethrow_exception(failure);
            } catch (...) {
                Log::Error("a routine of '" + OwnerName(slot.object, slot.component) +
                           "' failed: " + CurrentFailure());
            }
        }
        Free(index);
    } else if (slot.stopping) {
        Free(index);
    } else {
        ArmWait(slot);
    }
}

void RoutineSystem::ArmWait(Slot& slot) {
    RoutineWait& wait = slot.handle.promise().wait;
    if (std::isnan(wait.amount) || wait.amount < 0) wait.amount = 0;
    const Time& time = scene_.GetTime();
    slot.armedPass = pass_;
    switch (wait.kind) {
        case RoutineWait::Kind::GameTime:
            slot.until = time.time + wait.amount;
            break;
        case RoutineWait::Kind::RealTime:
            slot.until = time.unscaledTime + wait.amount;
            break;
        case RoutineWait::Kind::Frames:
            // Begun at frame 10, a wait of 3 ends at frame 13; a wait of 0 counts as 1 and ends at
            // 11.
            slot.until = static_cast<double>(time.frameCount) + std::max(1.0, wait.amount);
            break;
        case RoutineWait::Kind::Until:
            break;  // the first check is in the next pass
    }
}

bool RoutineSystem::WaitOver(Slot& slot) {
    const RoutineWait& wait = slot.handle.promise().wait;
    const Time& time = scene_.GetTime();
    const double frame = static_cast<double>(time.frameCount);
    switch (wait.kind) {
        case RoutineWait::Kind::GameTime:
            return time.time + kTimeSlack >= slot.until;
        case RoutineWait::Kind::RealTime:
            return time.unscaledTime + kTimeSlack >= slot.until;
        case RoutineWait::Kind::Frames:
            return frame >= slot.until;
        case RoutineWait::Kind::Until:
            // An empty condition counts as met; calling it would throw.
            return !wait.until || wait.until();
    }
    return false;
}

void RoutineSystem::AfterFrameStep() {
    // Counted up before the loop: a wait armed after pass 4 still carries 4 and is checked in pass
    // 5, while one armed during pass 5 is skipped there.
    ++pass_;
    if (RunningCount() == 0) return;
    // Fixed here, so slots added during the pass are first visited in the next one.
    const uint32_t count = static_cast<uint32_t>(slots_.size());
    for (uint32_t i = 0; i < count; ++i) {
        const Slot& slot = slots_[i];
        // A wait begun during this pass is first checked in the next frame.
        if (!slot.handle || slot.resuming || slot.stopping || slot.armedPass == pass_) continue;
        bool over = false;
        try {
            over = WaitOver(slots_[i]);
        } catch (...) {
            // A failing condition ends its routine like a failure in the body.
            Log::Error("a routine's wait condition failed: " + CurrentFailure());
            Free(i);
            continue;
        }
        if (over) Resume(i);
    }
}

}  // namespace engine
