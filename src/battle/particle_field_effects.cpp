/*
 * Passes the battle's visual effects on to a ParticleController. Positions, texts, colours, the
 * coin count and the progress reading go through unchanged, so the class keeps no state beyond its
 * reference to the controller. Rain is the exception: it is started and stopped directly on the
 * controller's rain emitter.
 */
#include "battle/particle_field_effects.h"

#include "economy/particle_controller.h"
#include "platform/particles/particle_emitter.h"

namespace pixling {

void ParticleFieldEffects::EmitHitParticle(engine::Vec2 pos) {
    pc_.EmitHitParticle(pos);
}
void ParticleFieldEffects::EmitCoinParticle(engine::Vec2 pos, int count) {
    pc_.EmitCoinParticle(pos, count);
}
void ParticleFieldEffects::EmitPixelParticle(engine::Vec2 pos) {
    pc_.EmitPixelParticle(pos);
}
void ParticleFieldEffects::EmitBreakParticle(engine::Vec2 pos) {
    pc_.EmitBreakParticle(pos);
}
void ParticleFieldEffects::EmitBombParticle(engine::Vec2 pos) {
    pc_.EmitBombParticle(pos);
}
void ParticleFieldEffects::EmitBossBreakParticle(engine::Vec2 pos) {
    pc_.EmitBossBreakParticle(pos);
}
void ParticleFieldEffects::ShowText(const std::string& content, engine::Vec2 position,
                                    engine::Color c) {
    pc_.ShowText(content, position, c);
}
void ParticleFieldEffects::ShowCritText(const std::string& content, engine::Vec2 position,
                                        engine::Color c) {
    pc_.ShowCritText(content, position, c);
}
float ParticleFieldEffects::Progress() const {
    return pc_.Progress();
}
void ParticleFieldEffects::ValueUpdateParticles() {
    pc_.ValueUpdateParticles();
}
void ParticleFieldEffects::SetRain(bool on) {
    // The controller may have no rain emitter. The request is then dropped and not remembered, so
    // an emitter set later stays as it is until the next call.
    if (!pc_.basicRain) return;
    if (on) {
        pc_.basicRain->Play();
    } else {
        pc_.basicRain->Stop();
    }
}

}  // namespace pixling
