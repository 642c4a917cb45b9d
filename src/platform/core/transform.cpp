/*
 * Converts between placement relative to the parent and placement in the world by walking up the
 * parent chain on each call. Nothing is cached here, so a moved parent shows at once and the cost
 * grows with depth. Setters solve for the local value against the parent as it stands at that
 * moment.
 */
#include "platform/core/transform.h"

#include <cmath>

#include "platform/core/object.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
    Object* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Affine Transform::WorldMatrix() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec2 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->WorldMatrix().Apply(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec2 world) {
    const Transform* parent = ParentTransform();
    localPosition_ = parent ? parent->WorldMatrix().Inverse().Apply(world) : world;
}

float Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = ParentTransform();
    // Under a parent turned to 30 degrees, a world rotation of 90 is stored as 60.
    localRotation_ = parent ? worldDegrees - parent->Rotation() : worldDegrees;
}

Vec2 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    if (!parent) return localScale_;
    Vec2 p = parent->LossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y};
}

}  // namespace engine
