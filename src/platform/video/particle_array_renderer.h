#pragma once
// Draws particle arrays as sprites: each frame the source callback adds the
// live particles (world position, size across in world units, colour) to the
// sink, which draws them with the picture it is given (a plain square without
// one). The particle system stays independent of the renderer: its glue sets
// the source (platform/particle_render draws an emitter's own particles), e.g.
//   renderer->source = [emitter](ParticleSink& sink) {
//       sink.SetPicture(emitter->Material()->Texture());
//       const ParticleArrays& p = emitter->Particles();
//       for (size_t i = 0; i < p.count; ++i) sink.Add({p.x[i], p.y[i]}, p.size[i],
//       emitter->ColorOf(i));
//   };

#include <functional>
#include <string>
#include <vector>

#include "platform/video/renderer.h"

namespace engine {

struct Sprite;

class ParticleSink {
public:
    // Content path of the particles' picture ("Icon/pixel2"); "" draws squares.
    virtual void SetPicture(const std::string& path) = 0;
    virtual void Add(Vec2 position, float size, Color color) = 0;

protected:
    ~ParticleSink() = default;
};

// A particle wholly under the opaque middle of particles drawn after it is not sent: in a dense
// pile most of them show nothing, and each would cost its whole area in blended pixels.
class ParticleArrayRenderer : public Renderer {
public:
    std::function<void(ParticleSink&)> source;

    void Render(Painter& painter) override;
    // Particles drawn in the last frame (those wholly hidden by others are not).
    size_t LastCount() const { return lastCount_; }

    struct Drawn {
        Vec2 position;
        float size;
        Color color;
    };

private:
    // Screen cells, in pixels, of the coverage of opaque particles.
    static constexpr float kCell = 4;

    void HideCovered(const Painter& painter);

    std::string picturePath_;
    const Sprite* picture_ = nullptr;
    size_t lastCount_ = 0;
    std::vector<Drawn> drawn_;
    std::vector<bool> hidden_;
    std::vector<bool> covered_;
};

}  // namespace engine
