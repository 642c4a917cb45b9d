#pragma once
// Local and world placement of an object: position, rotation (degrees about
// the view axis) and scale, relative to the parent.

#include "platform/core/math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vec2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p) { localPosition_ = p; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) { localScale_ = s; }
    // Depth for draw order among equal sorting keys; not part of the 2D maths.
    float Depth() const { return depth_; }
    void SetDepth(float z) { depth_ = z; }

    Vec2 Position() const;
    void SetPosition(Vec2 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // World scale along the object's own axes (product of the chain's scales).
    Vec2 LossyScale() const;

    Affine LocalMatrix() const {
        return Affine::Compose(localPosition_, localRotation_, localScale_);
    }
    Affine WorldMatrix() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

private:
    const Transform* ParentTransform() const;

    Object& owner_;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    float depth_ = 0;
};

}  // namespace engine
