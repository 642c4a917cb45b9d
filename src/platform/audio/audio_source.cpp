/*
 * Loads clips through the content system and plays them as voices of the current backend. Each
 * clip is stamped with the backend generation that decoded it, and a source starts a voice only
 * when that stamp is still current and the source is active and enabled. A source holds one main
 * voice plus a list of one-shots, and asks the backend which of them still sound.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> LoadClip(Content& content, const std::string& path) {
    std::filesystem::path file = content.AssetFile(path, ".wav");
    std::unique_ptr<ClipData> data = Audio::Current().Load(file.string());
    if (!data) {
        Log::Error("missing sound '" + path + "' (" + file.string() + ")");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->data = std::move(data);
    clip->generation = Audio::Generation();
    return clip;
}

}  // namespace

void InstallAudioLoader(Content& content) {
    if (!content.HasLoader<AudioClip>()) content.SetLoader<AudioClip>(LoadClip);
}

const AudioClip* FindClip(Content& content, const std::string& path) {
    InstallAudioLoader(content);
    return content.Get<AudioClip>(path);
}

bool AudioSource::Usable(const AudioClip* clip) {
    return clip && clip->data && clip->generation == Audio::Generation();
}

void AudioSource::SetClip(const std::string& path) {
    clip_ = FindClip(GetScene().GetContent(), path);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend& audio = Audio::Current();
    // voice_ may name a voice that has already ended; both backends ignore ids they no longer
    // know.
    if (voice_ != kNoVoice) audio.SetVolume(voice_, volume_);
    for (const OneShot& s : oneShots_) audio.SetVolume(s.voice, volume_ * s.scale);
}

void AudioSource::Play() {
    // Stopping comes before the checks, so Play on an inactive source or without a usable clip
    // still ends the previous voice.
    Stop();
    if (!Usable(clip_) || !IsActiveAndEnabled()) return;
    voice_ = Audio::Current().Play(*clip_->data, volume_, loop);
}

void AudioSource::Stop() {
    if (voice_ != kNoVoice) Audio::Current().Stop(voice_);
    voice_ = kNoVoice;
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!Usable(clip) || !IsActiveAndEnabled()) return;
    // Finished one-shots are dropped here, so the list doesn't grow with every sound played.
    Prune();
    float scale = std::max(0.0f, volumeScale);
    VoiceId v = Audio::Current().Play(*clip->data, volume_ * scale, false);
    // The scale is kept apart from the source's volume so SetVolume can combine them again: a
    // one-shot at scale 0.8 starts at 0.4 on a source at volume 0.5, and goes to 0.8 when the
    // source is set to 1.
    if (v != kNoVoice) oneShots_.push_back({v, scale, clip});
}

bool AudioSource::IsPlaying() const {
    // voice_ keeps its id after the clip runs out, so the backend has the last word.
    return voice_ != kNoVoice && Audio::Current().Playing(voice_);
}

bool AudioSource::IsPlaying(const AudioClip* clip) const {
    if (!clip) return false;
    if (clip == clip_ && IsPlaying()) return true;
    AudioBackend& audio = Audio::Current();
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return s.clip == clip && audio.Playing(s.voice); });
}

int AudioSource::OneShotsPlaying() const {
    AudioBackend& audio = Audio::Current();
    return int(std::count_if(oneShots_.begin(), oneShots_.end(),
                             [&](const OneShot& s) { return audio.Playing(s.voice); }));
}

void AudioSource::Prune() {
    AudioBackend& audio = Audio::Current();
    std::erase_if(oneShots_, [&](const OneShot& s) { return !audio.Playing(s.voice); });
}

void AudioSource::OnCreate() {
    GetScene().GetSystem<AudioSystem>();
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioBackend& audio = Audio::Current();
    // One-shots end with the source too, and enabling it again doesn't bring them back.
    for (const OneShot& s : oneShots_) audio.Stop(s.voice);
    oneShots_.clear();
}

void AudioSystem::AfterFrameStep() {
    Audio::Current().Advance(scene_.GetTime().unscaledDeltaTime);
}

}  // namespace engine
