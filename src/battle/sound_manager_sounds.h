#pragma once
// The battle's sounds played on the scene's SoundManager (skipped while there is none).

#include "battle/battle_links.h"

namespace pixling {

class SoundManagerSounds final : public BattleSounds {
public:
    void PlayFX(const std::string& path, float volume) override;
    void PlayFXChannel2(const std::string& path, float volume) override;
};

}  // namespace pixling
