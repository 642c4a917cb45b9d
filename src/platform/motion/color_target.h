#pragma once
// Anything with a colour that tweens may change: sprites, screen images,
// labels. Implement it on the component, or wrap a getter and setter.

#include <functional>
#include <utility>

#include "platform/core/math.h"

namespace engine {

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

// A colour reached through a getter and a setter.
class ColorAccessor final : public ColorTarget {
public:
    ColorAccessor(std::function<Color()> get, std::function<void(Color)> set)
        : get_(std::move(get)), set_(std::move(set)) {}
    Color GetColor() const override { return get_(); }
    void SetColor(Color color) override { set_(color); }

private:
    std::function<Color()> get_;
    std::function<void(Color)> set_;
};

}  // namespace engine
