/*
 * Keeps a coroutine frame owned by one Routine until it is started, then hands it to the scene's
 * RoutineSystem. Starting makes that system on first use; stopping only looks it up, since without
 * it no routine was started.
 */
#include "platform/motion/routine.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/motion/routine_system.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far would leak if its handle were overwritten first.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
    return system_ && system_->IsRunning(slot_, generation_);
}

void RoutineHandle::Stop() {
    if (system_) system_->Stop(slot_, generation_);
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    Object& object = owner.GetObject();
    // With a component as owner, the object only serves the error text.
    return object.GetScene().GetSystem<RoutineSystem>().Start(object, &owner, std::move(routine));
}

RoutineHandle StartRoutine(Object& owner, Routine routine) {
    return owner.GetScene().GetSystem<RoutineSystem>().Start(owner, nullptr, std::move(routine));
}

void StopAllRoutines(Component& owner) {
    if (auto* system = owner.GetScene().FindSystem<RoutineSystem>())
        system->StopOwnedBy(nullptr, &owner);
}

void StopAllRoutines(Object& owner) {
    if (auto* system = owner.GetScene().FindSystem<RoutineSystem>())
        system->StopOwnedBy(&owner, nullptr);
}

}  // namespace engine
