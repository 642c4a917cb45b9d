#pragma once
// Four kinds of field object: the sweeper sweeps the floor with a box that collects the rain,
// the shooter bobs along a wall emitting pixels for the magnet, the spring launches the
// character, the glue pad stops slow bodies. Each places itself from its state row's `pos`
// along the visible field's edge and changes its look and collider between the phases.

#include <cstdint>

#include "battle/object_controller.h"
#include "platform/motion/tween.h"

namespace engine {
class Collider;
class Rigidbody;
struct Contact;
}  // namespace engine

namespace pixling {

// Standard cycle: while active it crosses the field and back, Actinterval seconds a crossing.
class CleanerObjectController : public ObjectController {
public:
    engine::Collider* box = nullptr;
    engine::Sequence seq;
    float xValue = 0;  // sweep half-width

    void Activate() override;
    void Deactivate() override;
    void CheckActivation() override { StandardCycle(); }

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    void StartSweep();
};

// Standard cycle: while active it bobs up and down and emits Actinterval pixels a second.
class ShootingObjectController : public ObjectController {
public:
    static constexpr float kPixelSize = 0.25f;
    static constexpr float kPixelSizePerMult = 0.025f;

    int MovingSpeed = 3;  // seconds per vertical move
    engine::Sequence seq;
    float yValue = 0;  // bob half-height

    void Activate() override;
    void Deactivate() override;
    void UpdateInfo() override;
    void CheckActivation() override { StandardCycle(); }
    // Plays the emitter once (for the object's animation).
    void Burst();
    // The value multiplier of its pixels at its level.
    static int SizeMult(int32_t id, int32_t level);

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    void StartBob();
    void PlayLoopingEmitter();
};

// Recharge-only cycle: once charged its box waits for the character and launches it.
class SpringObjectController : public ObjectController {
public:
    static constexpr float kStrengthFactor = 0.25f;
    static constexpr float kSlipperySeconds = 5;

    engine::Collider* box = nullptr;

    void Activate() override;
    void Deactivate() override;
    void CheckActivation() override { RechargeCycle(); }
    // Sends the body off along the spring's diagonal at Val x 0.25.
    void Shoot(engine::Rigidbody& r);

    void OnContactBegin(const engine::Contact& contact) override;

protected:
    void OnStart() override;

private:
    engine::Tween slippery;
    float keptFriction = 0;
};

// Standard cycle: while active it sinks a little and stops bodies slower than kStopBelow.
class GlueObjectController : public ObjectController {
public:
    static constexpr float kSink = 0.168f;
    static constexpr float kStopBelow = 25;

    engine::Collider* box = nullptr;
    float yPos = 0;  // resting local height

    void Activate() override;
    void Deactivate() override;
    void CheckActivation() override { StandardCycle(); }

    void OnContactBegin(const engine::Contact& contact) override;

protected:
    void OnStart() override;
};

}  // namespace pixling
