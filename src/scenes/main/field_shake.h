#pragma once
// A hit shakes the view of the field for a moment: the main camera moves, the screen UI does
// not. Only the picture moves; nothing in the game reads the camera's place, so results are the
// same with the shake on or off. Players who dislike it turn it off in the settings.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "presentation/language_button.h"

namespace engine {
class SaveStore;
}  // namespace engine

namespace pixling {

class FieldShake : public engine::Component {
public:
    static constexpr const char* kSettingKey = "shake";
    static constexpr float kSeconds = 0.16f;
    static constexpr float kHit = 0.05f;    // world units at the start of the shake
    static constexpr float kHeavy = 0.11f;  // an enemy broken or a boss struck

    engine::SaveStore* store = nullptr;  // where the switch is kept

    bool On() const { return on_; }
    void SetOn(bool on);
    // Starts a shake of `strength` (world units), unless a stronger one is under way.
    void Kick(float strength);
    // How far the view stands from its place now.
    engine::Vec2 Offset() const { return offset_; }

protected:
    void OnStart() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    float Current() const;
    void Settle();

    bool on_ = true;
    float strength_ = 0;
    float age_ = 0;
    engine::Vec2 rest_{};  // the camera's own place, kept while it shakes
    engine::Vec2 offset_{};
};

// "On" (id 0) or "off" (id 1) of the shake; the choice is kept under FieldShake::kSettingKey.
class ShakeButton : public LanguageButton {
public:
    engine::SaveStore* store = nullptr;
    FieldShake* shake = nullptr;  // told at once, so the next hit already obeys

    void onClick() override;

protected:
    void OnStart() override;
};

}  // namespace pixling
