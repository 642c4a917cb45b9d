#pragma once
// The calls abilities and relics make into the pixel economy. The economy's particle controller
// implements this interface and fills `instance` when it is created (and clears it when it is
// destroyed); until then the calls are skipped.

namespace pixling {

class ParticleControllerSlot {
public:
    virtual ~ParticleControllerSlot() = default;

    // Re-reads the rain rate and the evolution requirement.
    virtual void ConnectionUpdate() = 0;
    // Re-reads the value of one pixel.
    virtual void ValueUpdateParticles() = 0;

    static ParticleControllerSlot* instance;
};

}  // namespace pixling
