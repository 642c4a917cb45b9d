#pragma once
// How an emitter's particles are drawn: a tint and a picture by content path.
// Emitters may share one material; a change reaches all of them.

#include <string>
#include <utility>

#include "platform/core/math.h"

namespace engine {

class ParticleMaterial {
public:
    ParticleMaterial() = default;
    ParticleMaterial(Color color, std::string texture)
        : color_(color), texture_(std::move(texture)) {}

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Content path of the picture ("Icon/pixel2"); empty draws a plain square.
    const std::string& Texture() const { return texture_; }
    void SetTexture(std::string path) { texture_ = std::move(path); }

private:
    Color color_ = Color::White();
    std::string texture_;
};

}  // namespace engine
