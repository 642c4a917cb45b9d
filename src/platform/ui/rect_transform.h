#pragma once
// The rectangle of a screen element: a size and a pivot (fraction of the size
// from the bottom left) at its transform's position. Units are the canvas's:
// pixels on an overlay canvas, canvas units on a world canvas.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/video/geometry.h"

namespace engine {

class Object;

class RectTransform : public Component {
public:
    explicit RectTransform(Vec2 size = {100, 100}, Vec2 pivot = {0.5f, 0.5f})
        : size(size), pivot(pivot) {}

    Vec2 size;
    Vec2 pivot;
    // Covers the parent's rectangle whatever its own size and position (a full-screen surface).
    bool fillParent = false;

    // The rectangle in the object's own coordinates.
    Rect LocalRect() const;

    // The rectangle of an object, empty when it has none.
    static Rect LocalRectOf(const Object& object);
};

// Adds a child object with a rectangle (a convenience for building screens in code).
Object* MakeUIObject(Object& parent, std::string name, Vec2 size, Vec2 localPosition = {});

}  // namespace engine
