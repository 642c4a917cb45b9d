/*
 * Builds a sound manager and its four audio sources on one host object and connects them.
 */
#include "presentation/sound_channels.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "presentation/sound_manager.h"

namespace pixling {

SoundManager* AddSoundManager(engine::Object& host) {
    auto* sound = host.AddComponent<SoundManager>();
    sound->bgm = host.AddComponent<engine::AudioSource>();
    sound->effect = host.AddComponent<engine::AudioSource>();
    sound->effect2 = host.AddComponent<engine::AudioSource>();
    // PlayFXChannel2 ignores its path and plays the clip held here.
    sound->effect2->SetClip(kChannel2Clip);
    sound->aura = host.AddComponent<engine::AudioSource>();
    sound->aura->SetClip(kAuraClip);
    // SetAura only starts and stops the source, so looping keeps the sound going in between.
    sound->aura->loop = true;
    return sound;
}

}  // namespace pixling
