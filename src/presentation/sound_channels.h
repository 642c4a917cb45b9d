#pragma once
// The sound manager as the game's scenes hold it: its four channels on one
// object, the second effect channel with the small-hit clip and the aura
// channel with the aura loop. The sliders and the store are the caller's.
// Call inside Scene::Build, so the references are set before it registers.

namespace engine {
class Object;
}

namespace pixling {

class SoundManager;

inline constexpr const char* kChannel2Clip = "Audio/FX/smallHit";
inline constexpr const char* kAuraClip = "Audio/FX/aura";

SoundManager* AddSoundManager(engine::Object& host);

}  // namespace pixling
