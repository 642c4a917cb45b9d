#include "presentation/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"

namespace pixling {

SoundManager* SoundManager::instance = nullptr;

namespace {

// A stored volume from an older or damaged save: out of range is clamped, and
// a value that is no number at all falls back to the default.
float Sane(float stored, float fallback, float highest) {
    if (!std::isfinite(stored)) return fallback;
    return std::clamp(stored, 0.0f, highest);
}

}  // namespace

std::string SoundManager::BgmPath(int visualId) {
    return "Audio/BGM/" + std::to_string(visualId / 4 + 1);
}

void SoundManager::OnCreate() {
    instance = this;
    // The music is one loop per theme.
    if (bgm) bgm->loop = true;
    if (bgmVolume) {
        bgmListener_ = bgmVolume->onValueChanged.AddListener(
            [this](float value) { OnBGMVolumeChanged(value); });
    }
    if (effectVolume) {
        effectListener_ = effectVolume->onValueChanged.AddListener(
            [this](float value) { OnEffectVolumeChanged(value); });
    }
}

void SoundManager::OnStart() {
    UpdateBGM();
    LoadSoundConfig();
}

void SoundManager::OnDestroy() {
    if (bgmVolume && bgmListener_) bgmVolume->onValueChanged.RemoveListener(bgmListener_);
    if (effectVolume && effectListener_) {
        effectVolume->onValueChanged.RemoveListener(effectListener_);
    }
    if (instance == this) instance = nullptr;
}

const engine::AudioClip* SoundManager::Clip(const std::string& path) const {
    return engine::FindClip(GetScene().GetContent(), path);
}

void SoundManager::PlayFX(const std::string& path) {
    if (!effect) return;
    if (const engine::AudioClip* clip = Clip(path)) effect->PlayOneShot(clip, 1);
}

void SoundManager::PlayFX(const std::string& path, float mult) {
    if (!effect) return;
    // The multipliers the callers pass were chosen with the channel volume
    // counted twice (once here, once by the channel).
    if (const engine::AudioClip* clip = Clip(path)) {
        effect->PlayOneShot(clip, effect->Volume() * mult);
    }
}

void SoundManager::PlayFXChannel2(const std::string& /*path*/, float /*mult*/) {
    if (effect2) effect2->Play();
}

void SoundManager::SetAura(bool on) {
    if (!aura) return;
    if (on) {
        aura->Play();
    } else {
        aura->Stop();
    }
}

void SoundManager::UpdateBGM() {
    if (!bgm) return;
    const engine::AudioClip* clip = Clip(BgmPath(visualId ? visualId() : 0));
    if (!clip || clip == bgm->Clip()) return;
    bgm->Stop();
    bgm->SetClip(clip);
    bgm->Play();
}

float SoundManager::BgmVolume() const {
    return bgm ? bgm->Volume() : 0;
}

float SoundManager::EffectVolume() const {
    return effect ? effect->Volume() : 0;
}

void SoundManager::LoadSoundConfig() {
    float music = kDefaultBgmVolume;
    float effects = kDefaultEffectVolume;
    if (store) {
        music =
            Sane(store->Load<float>(kBgmKey, kDefaultBgmVolume), kDefaultBgmVolume, kMusicShare);
        effects =
            Sane(store->Load<float>(kEffectKey, kDefaultEffectVolume), kDefaultEffectVolume, 1);
    }
    if (bgm) bgm->SetVolume(music);
    if (effect) effect->SetVolume(effects);
    if (effect2) effect2->SetVolume(effects * kChannel2Share);
    // The channels already hold these volumes: showing them on the sliders
    // needs no listener round trip, which would rewrite the store with a value
    // rounded through the music share.
    if (bgmVolume) bgmVolume->SetValueWithoutNotify(static_cast<float>(double(music) * 10 / 7));
    if (effectVolume) effectVolume->SetValueWithoutNotify(effects);
}

void SoundManager::OnBGMVolumeChanged(float value) {
    if (!bgm) return;
    bgm->SetVolume(value * kMusicShare);
    if (store) store->Save(kBgmKey, bgm->Volume());
}

void SoundManager::OnEffectVolumeChanged(float value) {
    if (!effect) return;
    effect->SetVolume(value);
    if (effect2) effect2->SetVolume(effect->Volume() * kChannel2Share);
    if (store) store->Save(kEffectKey, effect->Volume());
}

}  // namespace pixling
