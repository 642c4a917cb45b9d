#pragma once
// The game's audio channels: the music, which follows the character's theme,
// two effect channels and the aura channel; and the music and effect volumes,
// which the settings sliders change and the save store keeps.
//
// Set the references while building the scene; the manager registers itself
// in `instance` when created.

#include <functional>
#include <string>

#include "platform/core/component.h"

namespace engine {
struct AudioClip;
class AudioSource;
class SaveStore;
class Slider;
}  // namespace engine

namespace pixling {

class SoundManager : public engine::Component {
public:
    static constexpr const char* kBgmKey = "bgm";
    static constexpr const char* kEffectKey = "effect";
    // The music plays at this share of its slider, the second effect channel at
    // this share of the effect volume.
    static constexpr float kMusicShare = 0.7f;
    static constexpr float kChannel2Share = 0.35f;
    static constexpr float kDefaultBgmVolume = 0.7f;
    static constexpr float kDefaultEffectVolume = 1.0f;

    static SoundManager* instance;

    // The character's appearance (CharacterData::visualId); it chooses the music.
    std::function<int()> visualId;

    engine::AudioSource* bgm = nullptr;
    engine::AudioSource* effect = nullptr;
    engine::AudioSource* effect2 = nullptr;  // carries its own clip (the small hit)
    engine::AudioSource* aura = nullptr;     // carries its own clip
    engine::Slider* bgmVolume = nullptr;
    engine::Slider* effectVolume = nullptr;
    engine::SaveStore* store = nullptr;

    // Plays the clip at `path` once on the effect channel. A path without a clip plays nothing.
    void PlayFX(const std::string& path);
    // The same with a per-play factor of effect volume x mult (the channel volume
    // applies on top).
    void PlayFX(const std::string& path, float mult);
    // Restarts the second channel's own clip; the arguments choose nothing.
    void PlayFXChannel2(const std::string& path, float mult);
    // Starts or stops the aura channel.
    void SetAura(bool on);

    // Switches the music to the character's current theme; an unchanged theme
    // keeps the music running.
    void UpdateBGM();
    // The music of a visualId: "Audio/BGM/" + (visualId / 4 + 1).
    static std::string BgmPath(int visualId);

    void OnBGMVolumeChanged(float value);
    void OnEffectVolumeChanged(float value);
    // Applies the stored volumes to the channels and the sliders.
    void LoadSoundConfig();

    // The channel volumes (0 without the channel).
    float BgmVolume() const;
    float EffectVolume() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    const engine::AudioClip* Clip(const std::string& path) const;

    int bgmListener_ = 0;
    int effectListener_ = 0;
};

}  // namespace pixling
