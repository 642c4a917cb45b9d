#pragma once
// A rising number: a collected value, a damage number or a reward. It shows its text, rises a
// little while fading out and then parks itself (back to its pool).

#include <string>

#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/motion/color_target.h"
#include "platform/motion/tween.h"
#include "platform/video/geometry.h"

namespace engine {
class Label;
}

namespace pixling {

class CharacterData;

class GainText : public engine::Component {
public:
    static constexpr float kRise = 0.1f;
    // Largest random shift of a new number (world units across, and up).
    static constexpr engine::Vec2 kSpread{0.3f, 0.25f};
    static constexpr float kDelay = 0.2f;
    static constexpr float kGainSeconds = 1;
    static constexpr float kRewardSeconds = 2;
    static constexpr engine::Color kEnemyYellow{1, 0.92f, 0.016f, 1};
    // Collected numbers stack in lines above their creature, one line a stream.
    static constexpr int kLines = 4;
    int line = 0;  // 0 to kLines - 1

    CharacterData* cd = nullptr;   // source of the theme colour
    engine::Label* tmp = nullptr;  // the label on this object or below it when not set
    // A dark copy of the text drawn under it, so the theme colour reads on any background.
    engine::Label* shadow = nullptr;
    static constexpr float kShadowAlpha = 0.55f;

    // A collected value: `toAdd` in the theme colour (yellow for coins), over 1 s. `again`
    // starts a number already showing once more, at the same spot.
    void StartFade(const std::string& toAdd, bool isEnem, bool again = false);
    // A damage or reward number in colour `c`, over 2 s.
    void StartFade(const std::string& s, engine::Color c);
    void SetContent(const std::string& s);
    // "+" and the short format.
    void SetContent(const BigInteger& toAdd);

    bool IsFading() const { return fadeOut.IsPlaying(); }

    // Keeps the number at its place beside `target` while it rises, so it travels with a
    // creature that moves on; its top stays at or below `ceilingY` (world), clear of the level
    // label. The next StartFade stops following.
    void Follow(const engine::Object& target, float ceilingY);
    bool Follows(const engine::Object& object) const { return target == &object; }
    bool Shows(const std::string& text) const;

    // The box its text covers, in world units (empty without a text).
    engine::Rect TextBox();
    // Moves the text up by `world` units from where it rises (the number's place stays).
    void Lift(float world);

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void Run(float seconds, bool spread = true);
    void Spread();

    engine::Sequence fadeOut;
    const engine::Object* target = nullptr;
    engine::Vec2 fromTarget;  // the number's place relative to the target when it appeared
    float ceiling = 0;
    float risenSeconds = 0, riseSeconds = 1;
    engine::Vec2 textHome, shadowHome;  // the labels' own places in the number
    engine::ColorAccessor labelColor{[this] { return LabelColor(); },
                                     [this](engine::Color c) { SetLabelColor(c); }};
    engine::Color LabelColor() const;
    void SetLabelColor(engine::Color c);
};

}  // namespace pixling
