// The silent backend: voices play for their clip's length on a clock moved by the scene.

#include <SDL.h>

#include <map>

#include "platform/audio/audio_backend.h"

namespace engine {
namespace {

class NullClip final : public ClipData {
public:
    explicit NullClip(float seconds) : seconds_(seconds) {}
    float Seconds() const override { return seconds_; }

private:
    float seconds_;
};

class NullAudio final : public AudioBackend {
public:
    bool Audible() const override { return false; }

    std::unique_ptr<ClipData> Load(const std::string& file) override {
        SDL_AudioSpec wav;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &length)) return nullptr;
        // Only the length matters here, so the samples are released at once.
        SDL_FreeWAV(buffer);
        // One frame holds a sample for each channel: 16-bit stereo takes 16 / 8 * 2 = 4 bytes, so
        // 176400 bytes at 44100 Hz last 1 second.
        int frameBytes = (SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
        float seconds =
            frameBytes > 0 && wav.freq > 0 ? float(length) / frameBytes / wav.freq : 0;
        return std::make_unique<NullClip>(seconds);
    }

    VoiceId Play(const ClipData& clip, float, bool loop) override {
        // Ids count up from 1 and aren't reused, so none equals kNoVoice. A 2 s clip started at 3
        // s on this clock ends at 5 s.
        voices_[++last_] = {now_ + clip.Seconds(), loop};
        return last_;
    }
    void SetVolume(VoiceId, float) override {}
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    bool Playing(VoiceId voice) const override {
        auto it = voices_.find(voice);
        // A looping voice has no end of its own and plays until Stop erases it.
        return it != voices_.end() && (it->second.loop || now_ < it->second.ends);
    }
    void Advance(float seconds) override {
        now_ += seconds;
        // Uses the same boundary as Playing, so a voice is erased only once it already counts as
        // finished.
        std::erase_if(voices_,
                      [&](const auto& v) { return !v.second.loop && now_ >= v.second.ends; });
    }

private:
    struct Voice {
        double ends;
        bool loop;
    };
    std::map<VoiceId, Voice> voices_;
    VoiceId last_ = 0;
    double now_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudio() {
    return std::make_unique<NullAudio>();
}

}  // namespace engine
