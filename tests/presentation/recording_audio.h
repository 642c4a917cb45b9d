#pragma once
// An audio backend for tests that keeps every voice it was asked to play:
// its file, loop flag and current volume. Files that exist load as clips.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace pixling::testing {

class RecordingAudio final : public engine::AudioBackend {
public:
    struct Voice {
        std::string file;
        float volume = 0;
        bool loop = false;
        bool playing = true;
    };

    bool Audible() const override { return false; }
    std::unique_ptr<engine::ClipData> Load(const std::string& file) override {
        if (!std::filesystem::exists(file)) return nullptr;
        return std::make_unique<Clip>(file);
    }
    engine::VoiceId Play(const engine::ClipData& clip, float volume, bool loop) override {
        voices[++last] = {static_cast<const Clip&>(clip).file, volume, loop, true};
        return last;
    }
    void SetVolume(engine::VoiceId voice, float volume) override {
        voices.at(voice).volume = volume;
    }
    void Stop(engine::VoiceId voice) override { voices.at(voice).playing = false; }
    bool Playing(engine::VoiceId voice) const override {
        auto it = voices.find(voice);
        return it != voices.end() && it->second.playing;
    }

    // The voices of files whose name ends in `ending`, in the order they started.
    std::vector<Voice> Of(const std::string& ending) const {
        std::vector<Voice> found;
        for (const auto& [id, voice] : voices) {
            if (voice.file.size() >= ending.size() &&
                voice.file.compare(voice.file.size() - ending.size(), ending.size(), ending) == 0) {
                found.push_back(voice);
            }
        }
        return found;
    }

    std::map<engine::VoiceId, Voice> voices;
    engine::VoiceId last = 0;

private:
    struct Clip final : engine::ClipData {
        explicit Clip(std::string f) : file(std::move(f)) {}
        float Seconds() const override { return 1; }
        std::string file;
    };
};

}  // namespace pixling::testing
