#pragma once
// A bar sprite whose drawn size is set by code (HP and time bars). It scales its object so the
// sprite covers `size` world units and keeps its left edge in place, so the bar shrinks
// toward the left as it empties.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class SpriteRenderer;
}

namespace pixling {

class SizedBar : public engine::Component {
public:
    // Local x of the bar's left edge in its parent.
    float leftEdge = 0;

    engine::Vec2 Size() const { return size_; }
    void SetSize(engine::Vec2 size);

protected:
    void OnCreate() override;

private:
    engine::Vec2 size_{1, 1};
};

}  // namespace pixling
