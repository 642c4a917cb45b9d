#pragma once
// The scene's particle service: after each physics step it moves every live
// emitter's particles and reports their hits; after each frame step it reports
// the particles inside trigger volumes.

#include <cstdint>
#include <vector>

#include "platform/core/scene.h"
#include "platform/particles/collider_grid.h"

namespace engine {

class ParticleEmitter;
class PhysicsWorld;

class ParticleWorld final : public SceneSystem {
public:
    explicit ParticleWorld(Scene& scene);

    // Every emitter of the scene; a slot reads null while an emitter removed
    // during this phase waits to be closed up.
    const std::vector<ParticleEmitter*>& Emitters() const { return emitters_; }

    void AfterPhysicsStep() override;
    void AfterFrameStep() override;

private:
    friend class ParticleEmitter;

    void Add(ParticleEmitter& emitter);
    void Remove(ParticleEmitter& emitter);
    void Compact();
    uint64_t NextSeed();

    Scene& scene_;
    PhysicsWorld& physics_;
    std::vector<ParticleEmitter*> emitters_;
    ColliderGrid grid_;
    uint64_t seedCounter_ = 0;
};

}  // namespace engine
