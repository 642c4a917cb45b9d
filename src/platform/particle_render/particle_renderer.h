#pragma once
// Draws the particles of the emitter on its own object: the video renderer of
// particle arrays, fed from the emitter each frame (one quad per live
// particle, its size across, in the emitter's colour, with the material's
// picture or a plain square without one).

#include "platform/video/particle_array_renderer.h"

namespace engine {

class EmitterRenderer : public ParticleArrayRenderer {
protected:
    void OnCreate() override;
};

}  // namespace engine
