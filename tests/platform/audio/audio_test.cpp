// Audio sources on the silent backend: the same bookkeeping as the sound card.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes a mono 16-bit PCM WAV of the given length.
void WriteWav(const fs::path& file, float seconds, int rate = 22050) {
    fs::create_directories(file.parent_path());
    // Half a second at 22050 samples per second gives 11025 samples, or 22050 bytes of data.
    const uint32_t samples = uint32_t(seconds * rate);
    const uint32_t bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 8 + 16 for the format chunk and
    // 8 for the data chunk's header make 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // The 16 format bytes hold the PCM tag, one channel, the sample rate, the bytes per second, 2
    // bytes per sample and 16 bits.
    u16(1);
    u16(1);
    u32(uint32_t(rate));
    u32(uint32_t(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // A sawtooth that wraps about every 55 samples. The mask keeps it from 0 to 16383, so no value
    // turns negative when read as a signed sample.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t((i * 300) & 0x3fff));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend comes before any clip is decoded, because a clip can only be played on the
        // backend that decoded it.
        Audio::Install(MakeNullAudio());
        root = fs::temp_directory_path() / ("pixling_audio_test_" + std::to_string(getpid()));
        fs::remove_all(root);
        WriteWav(root / "assets/Audio/FX/upgrade.wav", 0.5f);
        WriteWav(root / "assets/Audio/BGM/1.wav", 0.25f, 44100);
        scene.Build([&] { source = scene.CreateObject("Sound")->AddComponent<AudioSource>(); });
    }
    void TearDown() override {
        fs::remove_all(root);
        Audio::Shutdown();
    }
    void Run(float seconds) {
        // Rounds to whole frames, so 0.45 seconds is 27 frames; without the added half, a product
        // just under a whole number would lose one.
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) scene.Frame(1.0f / 60);
    }

    fs::path root;
    // Built before SetUp gives root its value, so the path is spelled out again and must stay
    // equal to the one there.
    Content content{fs::temp_directory_path() / ("pixling_audio_test_" + std::to_string(getpid()))};
    FixedClock clock;
    Scene scene{content, clock};
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, AClipPlaysForItsLengthUnlessLooped) {
    source->SetClip("Audio/FX/upgrade");
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_NEAR(source->Clip()->Seconds(), 0.5f, 1e-3);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Run(0.4f);
    EXPECT_TRUE(source->IsPlaying());
    Run(0.2f);
    EXPECT_FALSE(source->IsPlaying());

    source->SetClip("Audio/BGM/1");
    source->loop = true;
    source->Play();
    // Eight lengths of the 0.25 second clip, so only looping can keep it playing.
    Run(2);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndStopWithTheSource) {
    const AudioClip* clip = FindClip(content, "Audio/FX/upgrade");
    source->PlayOneShot(clip, 0.5f);
    Run(0.1f);
    source->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(source->OneShotsPlaying(), 2);
    EXPECT_FALSE(source->IsPlaying());  // one-shots are not the source's own clip
    // The first one-shot is now 0.55 seconds old and past its 0.5, the second only 0.45.
    Run(0.45f);
    EXPECT_EQ(source->OneShotsPlaying(), 1);
    source->GetObject().SetActive(false);
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    source->PlayOneShot(clip);  // an inactive source plays nothing
    EXPECT_EQ(source->OneShotsPlaying(), 0);
}

// A source tells which clip sounds on it: its own while it plays, each one-shot for its length.
TEST_F(AudioTest, ASourceTellsWhichClipSounds) {
    const AudioClip* effect = FindClip(content, "Audio/FX/upgrade");
    const AudioClip* music = FindClip(content, "Audio/BGM/1");
    source->SetClip(music);
    source->loop = true;
    source->Play();
    source->PlayOneShot(effect);
    EXPECT_TRUE(source->IsPlaying(music));
    EXPECT_TRUE(source->IsPlaying(effect));
    EXPECT_FALSE(source->IsPlaying(nullptr));
    // Longer than the effect's 0.5 seconds; the shorter music still sounds because it loops.
    Run(0.6f);
    EXPECT_TRUE(source->IsPlaying(music));
    EXPECT_FALSE(source->IsPlaying(effect));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying(music));
    source->SetClip(effect);  // the own clip, set but not started, is not sounding
    EXPECT_FALSE(source->IsPlaying(effect));
}

TEST_F(AudioTest, APathWithoutAClipPlaysNothingAndIsReportedOnce) {
    Log::Capture(true);
    source->SetClip("Audio/FX/nothing");
    source->Play();
    // Clip() is null after the failed lookup, so this also covers a one-shot of null.
    source->PlayOneShot(source->Clip());
    AudioSource* other = nullptr;
    scene.Build([&] { other = scene.CreateObject("Other")->AddComponent<AudioSource>(); });
    other->SetClip("Audio/FX/nothing");
    other->Play();
    std::string log = Log::Captured();
    Log::Capture(false);
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(other->IsPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    size_t at = log.find("Audio/FX/nothing");
    ASSERT_NE(at, std::string::npos);
    // The search starts after the line that first names the path, so a second error line, from
    // either source, fails the test.
    EXPECT_EQ(log.find("error", log.find('\n', at)), std::string::npos) << log;
}

TEST_F(AudioTest, VolumeIsClampedAndAClipOfAClosedBackendIsNotPlayed) {
    source->SetVolume(3);
    EXPECT_FLOAT_EQ(source->Volume(), 1);
    source->SetVolume(-1);
    EXPECT_FLOAT_EQ(source->Volume(), 0);
    source->SetClip("Audio/FX/upgrade");
    Audio::Install(MakeNullAudio());  // the clip was decoded by the previous backend
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace engine
