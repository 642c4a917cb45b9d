/*
 * Sets up a source that passes the picture and live particles of the emitter on the same object to
 * a sink.
 */
#include "platform/particle_render/particle_renderer.h"

#include "platform/core/object.h"
#include "platform/particles/particle_emitter.h"

namespace engine {

void EmitterRenderer::OnCreate() {
    ParticleEmitter* emitter = GetObject().GetComponent<ParticleEmitter>();
    if (!emitter) return;
    // Holds the emitter by plain pointer and reads it on each call, so nothing is copied here.
    source = [emitter](ParticleSink& sink) {
        const auto& material = emitter->Material();
        sink.SetPicture(material ? material->Texture() : std::string());
        const ParticleArrays& p = emitter->Particles();
        for (size_t i = 0; i < p.count; ++i) {
            sink.Add({p.x[i], p.y[i]}, p.size[i], emitter->ColorOf(i));
        }
    };
}

}  // namespace engine
