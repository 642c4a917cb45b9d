/*
 * Reaches the scene, transform and time through the owning object, and passes changes of the
 * enabled flag on to the scene.
 */
#include "platform/core/component.h"

#include <atomic>

#include "platform/core/component_cast.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {

int detail::NextCastQuestion() {
    // Atomic, so threads asking at once get different numbers.
    static std::atomic<int> next{0};
    return next++;
}

Scene& Component::GetScene() const {
    return object_->GetScene();
}

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

const Time& Component::GetTime() const {
    return object_->GetScene().GetTime();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // On an object that isn't awake or active only the flag changes, and the scene isn't told.
    if (!object_->awake_ || !object_->ActiveInHierarchy()) return;
    if (enabled) {
        object_->GetScene().Enliven(*this);
    } else {
        object_->GetScene().Quiet(*this);
    }
}

}  // namespace engine
