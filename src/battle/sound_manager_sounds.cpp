/*
 * Forwards battle sounds to the global SoundManager instance, which is looked up at every call and
 * so may change between two sounds.
 */
#include "battle/sound_manager_sounds.h"

#include "presentation/sound_manager.h"

namespace pixling {

void SoundManagerSounds::PlayFX(const std::string& path, float volume) {
    if (SoundManager::instance) SoundManager::instance->PlayFX(path, volume);
}

void SoundManagerSounds::PlayFXChannel2(const std::string& path, float volume) {
    if (SoundManager::instance) SoundManager::instance->PlayFXChannel2(path, volume);
}

}  // namespace pixling
