// The sound card through SDL_mixer: every voice is a mixer channel.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// Also the base of the voice ids, which carry their channel as the remainder.
constexpr int kChannels = 32;

// Owns its mixer chunk and frees it when destroyed.
class SdlClip final : public ClipData {
public:
    explicit SdlClip(Mix_Chunk* chunk) : chunk_(chunk) {}
    ~SdlClip() override { Mix_FreeChunk(chunk_); }
    float Seconds() const override { return seconds_; }
    Mix_Chunk* Chunk() const { return chunk_; }
    float seconds_ = 0;

private:
    Mix_Chunk* chunk_;
};

int ToMixVolume(float v) {
    // Clamps before scaling, so 0.5 gives 64 of the mixer's 128 and anything above 1 gives 128.
    return int(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * MIX_MAX_VOLUME));
}

class SdlAudio final : public AudioBackend {
public:
    SdlAudio() : owners_(kChannels, kNoVoice) { Mix_AllocateChannels(kChannels); }
    ~SdlAudio() override {
        // Voices halt before the device closes, and the subsystem is released after that. SDL as a
        // whole is shut down only when no other subsystem, such as video, is still running.
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }

    bool Audible() const override { return true; }

    std::unique_ptr<ClipData> Load(const std::string& file) override {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) return nullptr;
        auto clip = std::make_unique<SdlClip>(chunk);
        int freq = 0, channels = 0;
        Uint16 format = 0;
        // The mixer converts a chunk to the device's format on loading, so its length is measured
        // in that format and not the file's: 88200 bytes of 16-bit stereo at 44100 Hz are 0.5 s.
        Mix_QuerySpec(&freq, &format, &channels);
        int frameBytes = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
        if (frameBytes > 0 && freq > 0) clip->seconds_ = float(chunk->alen) / frameBytes / freq;
        return clip;
    }

    VoiceId Play(const ClipData& clip, float volume, bool loop) override {
        // The cast needs a clip made by this class's Load; AudioSource compares generations before
        // it plays one.
        const auto& c = static_cast<const SdlClip&>(clip);
        // The volume goes on the free channel before it starts: set afterwards, the mixer
        // could already have played the first buffer at the channel's previous volume.
        int channel = Mix_GroupAvailable(-1);
        // With every channel busy the new sound is dropped; no playing voice is cut off for it.
        if (channel < 0 || channel >= kChannels) return kNoVoice;
        Mix_Volume(channel, ToMixVolume(volume));
        channel = Mix_PlayChannel(channel, c.Chunk(), loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return kNoVoice;
        // The count makes each id unique and the remainder gives the channel back: the third
        // voice, on channel 5, is 3 * 32 + 5 = 101, and 101 % 32 = 5.
        VoiceId id = ++last_ * kChannels + channel;
        owners_[channel] = id;
        return id;
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
    }
    void Stop(VoiceId voice) override {
        if (int ch = Channel(voice); ch >= 0) {
            Mix_HaltChannel(ch);
            owners_[ch] = kNoVoice;
        }
    }
    bool Playing(VoiceId voice) const override {
        int ch = Channel(voice);
        return ch >= 0 && Mix_Playing(ch);
    }

private:
    // The channel of a voice while it still owns it (a finished voice's channel is reused).
    int Channel(VoiceId voice) const {
        if (voice < 0) return -1;
        int ch = int(voice % kChannels);
        // Once a later voice has taken the channel the old id no longer matches, so a late Stop or
        // SetVolume can't touch the newcomer.
        return owners_[ch] == voice ? ch : -1;
    }

    std::vector<VoiceId> owners_;
    VoiceId last_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Error(std::string("no sound: ") + Mix_GetError());
        // No SdlAudio exists yet whose destructor would release the subsystem, so it is done here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudio>();
}

}  // namespace engine
