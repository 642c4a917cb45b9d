#pragma once
// What audio sources need from a sound system. The SDL_mixer backend plays
// through the sound card; the null backend keeps the same bookkeeping (which
// voices play and for how long) and makes no sound.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

using VoiceId = int64_t;
constexpr VoiceId kNoVoice = -1;

// A decoded clip as the backend keeps it.
class ClipData {
public:
    virtual ~ClipData() = default;
    virtual float Seconds() const = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool Audible() const = 0;
    // Decodes a WAV file; nullptr when it is missing or not a sound.
    virtual std::unique_ptr<ClipData> Load(const std::string& file) = 0;
    // Starts a voice at volume 0..1; kNoVoice when none could start.
    virtual VoiceId Play(const ClipData& clip, float volume, bool loop) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool Playing(VoiceId voice) const = 0;
    // Moves the null backend's clock; the sound card keeps its own.
    virtual void Advance(float /*seconds*/) {}
};

std::unique_ptr<AudioBackend> MakeNullAudio();
// Opens the sound device; nullptr (with the reason logged) when there is none.
std::unique_ptr<AudioBackend> MakeSdlAudio();

// The process's sound system: the null one until a backend is installed.
class Audio {
public:
    static AudioBackend& Install(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Current();
    static void Shutdown();
    // Increases with every install, so clips of a closed backend are never used on a new one.
    static uint64_t Generation();
};

}  // namespace engine
