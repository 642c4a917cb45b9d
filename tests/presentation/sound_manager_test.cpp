/*
 * Runs the sound manager over the game's own sounds and a recording audio backend, and checks the
 * volumes and voices that result. The fixture installs the backend for the whole process, then a
 * test builds a Game over a save store, whose first frame starts the music. Tests then move
 * sliders or call the play methods, and read the outcome from the manager's channels and from the
 * recorded voices. The backend must be installed before a Game exists and shut down only after the
 * test body has destroyed it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "presentation/presentation_fixture.h"
#include "presentation/recording_audio.h"
#include "presentation/sound_channels.h"
#include "presentation/sound_manager.h"

namespace pixling {
namespace {

using testing::RecordingAudio;
using testing::StoreFolder;
using testing::TestScene;

// One game start: a sound manager with its four channels and two sliders over
// the game's sounds, started by its first frame.
struct Game {
    // Everything the manager depends on is assigned inside the Build callback, so it is complete
    // before the frame below starts the manager and reads the stored volumes.
    explicit Game(engine::SaveStore& store, int visual = 0) : visualId(visual) {
        t.scene.Build([&] {
            sound = AddSoundManager(*t.scene.CreateObject("SoundManager"));
            sound->bgmVolume = t.scene.CreateObject("MusicSlider")->AddComponent<engine::Slider>();
            sound->effectVolume = t.scene.CreateObject("FxSlider")->AddComponent<engine::Slider>();
            sound->store = &store;
            // Reads the member at each call, so a test can change visualId later and call
            // UpdateBGM. The captured this also means a Game must stay where it was constructed.
            sound->visualId = [this] { return visualId; };
        });
        t.scene.Frame(1.0f / 60);
    }

    // Declared before the scene and so destroyed after it, which keeps the callback's target alive
    // as long as the manager.
    int visualId;
    TestScene t{testing::GameContent()};
    SoundManager* sound = nullptr;
};

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        auto backend = std::make_unique<RecordingAudio>();
        // Audio takes ownership of the backend. This plain pointer is kept for inspection and is
        // valid only until Shutdown.
        audio = backend.get();
        engine::Audio::Install(std::move(backend));
    }
    ~SoundManagerTest() override { engine::Audio::Shutdown(); }

    RecordingAudio* audio = nullptr;
    StoreFolder folder;
};

TEST_F(SoundManagerTest, FirstStartPlaysTheThemeAtDefaultVolumes) {
    Game game(folder.Store());
    SoundManager& s = *game.sound;
    EXPECT_EQ(SoundManager::instance, &s);
    // A full slider stands for a music volume of 0.7, not 1.0. The second effect channel runs at
    // 0.35 of the effect volume, here 1.0 x 0.35.
    EXPECT_FLOAT_EQ(s.bgm->Volume(), 0.7f);
    EXPECT_FLOAT_EQ(s.bgmVolume->Value(), 1.0f);
    EXPECT_FLOAT_EQ(s.effect->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(s.effectVolume->Value(), 1.0f);
    EXPECT_FLOAT_EQ(s.effect2->Volume(), 0.35f);

    std::vector<RecordingAudio::Voice> music = audio->Of("Audio/BGM/1.wav");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(music[0].playing);
    EXPECT_TRUE(music[0].loop);
    EXPECT_FLOAT_EQ(music[0].volume, 0.7f);
}

TEST_F(SoundManagerTest, SliderVolumesAreStoredAndComeBackAtTheNextStart) {
    {
        // The inner scope destroys the first game before the second one is made, so only the save
        // store carries the volumes across.
        Game game(folder.Store());
        game.sound->bgmVolume->SetValue(0.5f);
        game.sound->effectVolume->SetValue(0.6f);
        // Music is slider x 0.7, so 0.5 gives 0.35. The second effect channel is 0.6 x 0.35 =
        // 0.21.
        EXPECT_FLOAT_EQ(game.sound->bgm->Volume(), 0.35f);
        EXPECT_FLOAT_EQ(game.sound->effect2->Volume(), 0.21f);
        // The music already playing follows the slider.
        EXPECT_FLOAT_EQ(audio->Of("Audio/BGM/1.wav").back().volume, 0.35f);
    }
    // The channel volume is stored, not the slider position. The next start divides it back: 0.35
    // / 0.7 puts the slider at 0.5. The default of -1 would expose a key that was never saved.
    EXPECT_FLOAT_EQ(folder.Store().Load<float>("bgm", -1), 0.35f);
    EXPECT_FLOAT_EQ(folder.Store().Load<float>("effect", -1), 0.6f);

    Game restarted(folder.Store());
    EXPECT_FLOAT_EQ(restarted.sound->bgmVolume->Value(), 0.5f);
    EXPECT_FLOAT_EQ(restarted.sound->bgm->Volume(), 0.35f);
    EXPECT_FLOAT_EQ(restarted.sound->effectVolume->Value(), 0.6f);
    EXPECT_FLOAT_EQ(restarted.sound->effect->Volume(), 0.6f);
    EXPECT_FLOAT_EQ(restarted.sound->effect2->Volume(), 0.21f);
    // Showing the stored volumes does not write them back.
    EXPECT_FLOAT_EQ(folder.Store().Load<float>("bgm", -1), 0.35f);
}

TEST_F(SoundManagerTest, EffectsPlayOnceAtTheirVolumeRules) {
    Game game(folder.Store());
    SoundManager& s = *game.sound;
    struct Case {
        float effectVolume;
        float mult;  // < 0: the plain variant
        float heard;
    };
    // The plain variant is heard at the effect volume. With a multiplier the effect volume counts
    // twice: 0.6 x 0.6 x 0.5 = 0.18, and 0.5 x 0.5 x 0.8 = 0.2.
    for (const Case& c : std::vector<Case>{{0.6f, -1, 0.6f},
                                           {0.6f, 0.5f, 0.18f},
                                           {1.0f, 0.25f, 0.25f},
                                           {0.5f, 0.8f, 0.2f},
                                           {0.0f, 0.5f, 0.0f}}) {
        s.effectVolume->SetValue(c.effectVolume);
        if (c.mult < 0) {
            s.PlayFX("Audio/FX/upgrade");
        } else {
            s.PlayFX("Audio/FX/upgrade", c.mult);
        }
        // The backend numbers voices upwards, so last is the one PlayFX just started and not the
        // music from the first frame.
        const RecordingAudio::Voice& played = audio->voices.at(audio->last);
        EXPECT_NE(played.file.find("Audio/FX/upgrade.wav"), std::string::npos);
        EXPECT_FALSE(played.loop);
        EXPECT_NEAR(played.volume, c.heard, 1e-6) << c.effectVolume << " x " << c.mult;
    }
    // Plays on the first channel overlap.
    EXPECT_EQ(s.effect->OneShotsPlaying(), 5);
}

TEST_F(SoundManagerTest, SecondChannelRestartsInsteadOfOverlapping) {
    Game game(folder.Store());
    game.sound->effectVolume->SetValue(0.6f);
    // Each hit has to stop the one before it, which leaves three recorded voices with only the
    // last still playing.
    for (int hit = 0; hit < 3; ++hit) game.sound->PlayFXChannel2("Audio/FX/smallHit", 0.5f);
    std::vector<RecordingAudio::Voice> hits = audio->Of("Audio/FX/smallHit.wav");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_FALSE(hits[0].playing);
    EXPECT_FALSE(hits[1].playing);
    EXPECT_TRUE(hits[2].playing);
    // The level is the channel's own 0.6 x 0.35 = 0.21; the 0.5 passed with each hit does not
    // scale it.
    EXPECT_FLOAT_EQ(hits[2].volume, 0.21f);
}

TEST_F(SoundManagerTest, MusicChangesOnlyWithTheTheme) {
    Game game(folder.Store(), 1);
    SoundManager& s = *game.sound;
    ASSERT_EQ(audio->Of("Audio/BGM/1.wav").size(), 1u);

    game.visualId = 3;  // a later form of the same line
    s.UpdateBGM();
    // Voices are never removed from the record, so a count that stays at 1 shows the track was
    // neither restarted nor started twice.
    EXPECT_EQ(audio->Of("Audio/BGM/1.wav").size(), 1u);
    EXPECT_TRUE(audio->Of("Audio/BGM/1.wav")[0].playing);

    game.visualId = 4;
    s.UpdateBGM();
    EXPECT_FALSE(audio->Of("Audio/BGM/1.wav")[0].playing);
    ASSERT_EQ(audio->Of("Audio/BGM/2.wav").size(), 1u);
    EXPECT_TRUE(audio->Of("Audio/BGM/2.wav")[0].playing);
    EXPECT_EQ(SoundManager::BgmPath(39), "Audio/BGM/10");
}

TEST_F(SoundManagerTest, PathsWithoutAClipPlayNothingAndChangeNothing) {
    Game game(folder.Store(), 4);
    // Includes the music started by the first frame. As the record only grows, an equal size
    // afterwards proves that no call reached Play.
    const size_t before = audio->voices.size();
    engine::Log::Capture(true);
    game.sound->PlayFX("Audio/FX/noSuchSound");
    game.sound->PlayFX("Audio/FX/noSuchSound", 0.5f);
    game.visualId = 4000;  // a theme without music
    game.sound->UpdateBGM();
    engine::Log::Capture(false);
    EXPECT_EQ(audio->voices.size(), before);
    EXPECT_TRUE(audio->Of("Audio/BGM/2.wav")[0].playing);
}

TEST_F(SoundManagerTest, DamagedStoredVolumesAreKeptInRange) {
    struct Case {
        const char* what;
        std::function<void(engine::SaveStore&)> store;
        float music, musicSlider, effects;
    };
    // Music is clamped to 0..0.7 and effects to 0..1, so 5.0 becomes 0.7 with a full slider and
    // -1.0 becomes 0. A value of the wrong type gives the same volumes as a first start.
    const std::vector<Case> cases = {
        {"too loud", [](engine::SaveStore& s) { s.Save("bgm", 5.0f), s.Save("effect", 3.0f); },
         0.7f, 1.0f, 1.0f},
        {"negative", [](engine::SaveStore& s) { s.Save("bgm", -1.0f), s.Save("effect", -2.0f); },
         0.0f, 0.0f, 0.0f},
        {"not numbers",
         [](engine::SaveStore& s) {
             s.Save("bgm", std::string("loud")), s.Save("effect", std::string("x"));
         },
         0.7f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // A new store for each case keeps one case's values out of the next. They must be saved
        // before the Game is built, since it reads them while starting.
        StoreFolder fresh;
        c.store(fresh.Store());
        engine::Log::Capture(true);
        Game game(fresh.Store());
        engine::Log::Capture(false);
        EXPECT_FLOAT_EQ(game.sound->bgm->Volume(), c.music) << c.what;
        EXPECT_FLOAT_EQ(game.sound->bgmVolume->Value(), c.musicSlider) << c.what;
        EXPECT_FLOAT_EQ(game.sound->effect->Volume(), c.effects) << c.what;
        EXPECT_FLOAT_EQ(game.sound->effect2->Volume(), c.effects * 0.35f) << c.what;
    }
}

TEST_F(SoundManagerTest, AuraStartsAndStops) {
    Game game(folder.Store());
    game.sound->SetAura(true);
    ASSERT_EQ(audio->Of("Audio/FX/aura.wav").size(), 1u);
    EXPECT_TRUE(game.sound->aura->IsPlaying());
    game.sound->SetAura(false);
    EXPECT_FALSE(game.sound->aura->IsPlaying());
}

}  // namespace
}  // namespace pixling
