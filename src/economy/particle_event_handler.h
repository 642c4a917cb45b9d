#pragma once
// The collecting side of an emitter whose particles are worth something (pixels or coins): the
// magnet pulls the particles inside it toward the character, and particles that touch the
// character add their value to a counter, play a throttled sound and show a rising gain text.

#include <functional>
#include <string>

#include "numbers/big_integer.h"
#include "numbers/value_assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Object;
class ParticleEmitter;
}  // namespace engine

namespace pixling {

class GainText;
class ParticleController;

class ParticleEventHandler : public engine::Component {
public:
    // Physics layers of the character's collecting bodies.
    static constexpr int kBodyLayer = 9;
    static constexpr int kSecondBodyLayer = 13;
    static constexpr double kSoundGap = 0.02;
    static constexpr float kBattlePullSpeed = 15;
    static constexpr float kPullDamping = 0.9f;
    static constexpr const char* kBattleTag = "BattleParticle";

    BigIntegerVariable* ValuePerCoin = nullptr;   // value of one coin (coin handler)
    BigIntegerVariable* Pixel = nullptr;          // the counter this handler adds to
    float WidthMult = 1;                          // width factor of the emitter's spawn area
    ParticleController* pc = nullptr;             // the scene's controller when not set
    bool IsWhite = false;                         // the coin handler
    bool IsBattleParticle = false;                // from the tag, before the first frame
    int sizeMult = 1;                             // value multiplier (shooting field object)
    std::string keptPlusValue;                    // "+" and the short value of one particle
    engine::Object* effectTextPointer = nullptr;  // the gain text taken last
    // Told after each credited collection: where (world) and how many particles, for the show.
    std::function<void(engine::Vec2 at, int count)> collected;

    // Works out the value of one particle and its text, once, for every later collection.
    void UpdateToAdd();
    const BigInteger& ToAdd() const { return toAdd; }
    // The character grows with the evolution progress.
    void ShowChange();
    engine::ParticleEmitter* Emitter() const { return ps; }

    void OnParticleHit(const engine::ParticleHitReport& report) override;
    void OnParticleTrigger(engine::ParticleTriggerReport& report) override;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    ParticleController* Controller() const;
    void ShowGain(const engine::Object& other, const std::string& text, bool isEnem);
    float NumberCeiling() const;
    static const GainText* LiveNumberOn(const engine::Object& shown, const engine::Object& other);
    void PlayCollectSound();

    engine::ParticleEmitter* ps = nullptr;
    BigInteger toAdd;
};

}  // namespace pixling
