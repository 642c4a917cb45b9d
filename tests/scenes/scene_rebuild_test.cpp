// A scene rebuilt in the same run of the program (a cloud load, an import) starts afresh: no
// state of the scene before it leaks in, so the pickup sounds are heard from its first pixels.

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/content.h"
#include "presentation/sound_manager.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

// Plays until the pixel pickup sound is heard; false when it is not within `seconds`.
bool HearsAPickupWithin(testing::GameScene& game, float seconds) {
    const engine::AudioClip* clip =
        engine::FindClip(game.Scene().GetContent(), "Audio/FX/pixelEat");
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        game.Frames(1);
        SoundManager* sound = SoundManager::instance;
        if (sound && sound->effect && sound->effect->IsPlaying(clip)) return true;
    }
    return false;
}

TEST(SceneRebuildTest, PickupSoundsAreHeardRightAfterTheSceneIsBuiltAgain) {
    testing::ScratchSave save("rebuild");
    {
        testing::GameScene game(save);
        ASSERT_TRUE(HearsAPickupWithin(game, 30)) << "the rain's pixels sound when collected";
        // A long first run: its game clock ends far beyond the next run's start.
        game.Seconds(90);
    }
    testing::GameScene again(save);
    EXPECT_TRUE(HearsAPickupWithin(again, 30));
}

}  // namespace
}  // namespace pixling
