#pragma once
// Sound clips by content path ("Audio/FX/upgrade" is assets/Audio/FX/upgrade.wav)
// and the audio source component that plays them. A path without a clip gives
// no clip (logged once) and playing no clip does nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/component.h"
#include "platform/core/content.h"
#include "platform/core/scene.h"

namespace engine {

struct AudioClip {
    std::string path;
    std::unique_ptr<ClipData> data;
    uint64_t generation = 0;  // the audio backend that decoded it

    float Seconds() const { return data ? data->Seconds() : 0; }
};

void InstallAudioLoader(Content& content);
const AudioClip* FindClip(Content& content, const std::string& path);

class AudioSource : public Component {
public:
    const AudioClip* Clip() const { return clip_; }
    void SetClip(const AudioClip* clip) { clip_ = clip; }
    void SetClip(const std::string& path);

    float Volume() const { return volume_; }
    // 0..1; applies at once to what this source is playing.
    void SetVolume(float volume);
    bool loop = false;
    bool playOnEnable = false;

    // Starts the clip from the beginning (stopping the previous play of it).
    void Play();
    void Stop();
    // Plays clip once over whatever plays, at volume x scale; later volume changes apply too.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
    bool IsPlaying() const;
    // The clip sounds on this source, as its own clip or as a one-shot.
    bool IsPlaying(const AudioClip* clip) const;
    // One-shot plays still sounding.
    int OneShotsPlaying() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
        const AudioClip* clip;
    };
    static bool Usable(const AudioClip* clip);
    void Prune();

    const AudioClip* clip_ = nullptr;
    float volume_ = 1;
    VoiceId voice_ = kNoVoice;
    std::vector<OneShot> oneShots_;
};

// Moves the silent backend's clock with the scene's real time.
class AudioSystem final : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene) : scene_(scene) {}
    void AfterFrameStep() override;

private:
    Scene& scene_;
};

}  // namespace engine
