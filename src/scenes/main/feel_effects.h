#pragma once
// The little moments that make the field feel alive: the reveal of a new form after an
// evolution, the banners of a boss fight (its warning, its win, its time-out), each with its
// sound, the seconds left shown on the boss's time bar and the bump of a counter at a gain. The
// coins' flight and the shake of the field have files of their own.

#include <string>

#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/video/geometry.h"

namespace engine {
class Image;
class Label;
class Object;
class SaveStore;
class Scene;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class EnemyHolder;
class ParticleController;

// A big line of text over the field that pops in, holds and fades out, then hides itself.
class ScreenBanner : public engine::Component {
public:
    static constexpr float kSeconds = 2;
    static constexpr float kFadeInSeconds = 0.2f;
    static constexpr float kFadeOutSeconds = 0.6f;
    static constexpr float kPopScale = 1.2f;

    engine::Label* label = nullptr;
    engine::Image* ribbon = nullptr;  // fades with the text
    float fontSize = 60;              // the size of a text that fits the line

    // Shows `text` in `color` for `seconds` of real time (slow motion while aiming must not
    // stretch it), restarting a banner already shown, and plays the effect clip at `sound`
    // (a content path, or empty) on the next frame unless the moment already plays it.
    void Show(const std::string& text, engine::Color color, const std::string& sound = {},
              float seconds = kSeconds);

protected:
    void OnFrame() override;

private:
    void Apply();

    void PlaySound();

    engine::Color tint;
    float age = 0;
    float length = kSeconds;
    std::string sound_;  // waiting for the next frame
};

// The whole seconds left of the boss in the fight, just above its time bar; hidden without one.
class BossClock : public engine::Component {
public:
    static constexpr float kAboveBar = 0.35f;     // world units
    static constexpr float kHurrySeconds = 10;    // the number turns red below this
    static constexpr float kBelowCaption = 0.1f;  // world units between it and the wave caption

    EnemyHolder* holder = nullptr;
    engine::Label* label = nullptr;

protected:
    void OnFrame() override;

private:
    int shownSeconds_ = -1;  // the text is rebuilt only when the whole second changes
};

// Bumps the counter's icon whenever the count it shows grows (or when told, without a counter):
// a short swell and settle, the next gain after it settles starts another; nothing is made per
// gain.
class CounterBump : public engine::Component {
public:
    static constexpr float kSeconds = 0.22f;
    static constexpr float kSwell = 0.3f;  // added to the scale at the top of the bump

    const BigIntegerVariable* counter = nullptr;  // null: only Bump() bumps
    engine::Object* target = nullptr;

    // Starts a bump unless one is under way.
    void Bump();
    // 0 at rest, rising to kSwell and back during a bump.
    float Swell() const;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    BigInteger last;
    float age = kSeconds;  // at rest
    bool atRest = false;   // the rest scale is written once, then left alone
};

// Where the label's text is drawn, in world coordinates (screen pixels on a screen canvas).
engine::Rect DrawnTextRect(engine::Label& label);

struct FeelWiring {
    engine::Object* mainCanvas = nullptr;   // the banners, screen pixels
    engine::Object* worldCanvas = nullptr;  // the boss clock, over the field
    EnemyHolder* holder = nullptr;
    ParticleController* pc = nullptr;
    const BigIntegerVariable* pixel = nullptr;  // the count beside the bumping icon
    engine::SaveStore* store = nullptr;         // keeps the shake's switch
};

// Builds the banners, the boss clock, the coins' flight and the shake of the field, and connects
// them to the evolution check, the collection of coins, the hits and the boss fight.
void AddFeelEffects(engine::Scene& scene, const FeelWiring& w);

}  // namespace pixling
