#pragma once
// Draws the particles of the emitter on its own object: one quad per live particle, its size
// across, in the emitter's colour, with the material's picture (a plain square without one).

#include <string>

#include "platform/video/renderer.h"

namespace engine {

class ParticleEmitter;
struct Sprite;

class ParticleRenderer : public Renderer {
public:
    void Render(Painter& painter) override;

protected:
    void OnCreate() override;

private:
    const Sprite* CurrentSprite();

    ParticleEmitter* emitter_ = nullptr;
    std::string spritePath_;
    const Sprite* sprite_ = nullptr;
};

}  // namespace engine
