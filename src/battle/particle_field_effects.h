/*
 * Adapts ParticleController to the FieldEffects interface, so battle code can ask for effects
 * without depending on the controller's type.
 */
#pragma once
// The battle's effects shown by the scene's ParticleController.

#include "battle/battle_links.h"

namespace pixling {

class ParticleController;

class ParticleFieldEffects final : public FieldEffects {
public:
    explicit ParticleFieldEffects(ParticleController& pc) : pc_(pc) {}

    void EmitHitParticle(engine::Vec2 pos) override;
    void EmitCoinParticle(engine::Vec2 pos, int count) override;
    void EmitPixelParticle(engine::Vec2 pos) override;
    void EmitBreakParticle(engine::Vec2 pos) override;
    void EmitBombParticle(engine::Vec2 pos) override;
    void EmitBossBreakParticle(engine::Vec2 pos) override;
    void ShowText(const std::string& content, engine::Vec2 position, engine::Color c) override;
    void ShowCritText(const std::string& content, engine::Vec2 position, engine::Color c) override;
    float Progress() const override;
    void ValueUpdateParticles() override;
    void SetRain(bool on) override;

private:
    // Held by reference and not owned: the controller has to outlive this object, since every
    // method here goes through it.
    ParticleController& pc_;
};

}  // namespace pixling
