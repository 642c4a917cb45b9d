/*
 * Works out an element's rectangle in its own coordinates, from size and pivot or, with
 * fillParent, from the parent's rectangle, which may in turn depend on its own parent.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {

Rect RectTransform::LocalRect() const {
    if (fillParent && GetObject().Parent()) {
        Rect parent = LocalRectOf(*GetObject().Parent());
        Vec2 at = GetTransform().LocalPosition();
        Vec2 scale = GetTransform().LocalScale();
        if (scale.x == 0 || scale.y == 0) return {};
        // Undoes this object's position and scale: a parent of {0, 0, 800, 600} seen from (100,
        // 50) at scale 2 is {-50, -25, 400, 300}.
        return {(parent.x - at.x) / scale.x, (parent.y - at.y) / scale.y, parent.w / scale.x,
                parent.h / scale.y};
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::LocalRectOf(const Object& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    return rect ? rect->LocalRect() : Rect{};
}

Object* MakeUIObject(Object& parent, std::string name, Vec2 size, Vec2 localPosition) {
    Object* o = parent.GetScene().CreateObject(std::move(name), &parent);
    o->AddComponent<RectTransform>(size);
    o->GetTransform().SetLocalPosition(localPosition);
    return o;
}

}  // namespace engine
