#include <gtest/gtest.h>

#include "battle/character_controller.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

// The shared fixture builds the very scene the program plays and moves it with frames and input.
TEST(GameSceneFixtureTest, BuildsTheMainSceneAndRunsIt) {
    testing::ScratchSave save("fixture");
    testing::GameScene game(save);
    game.Seconds(2);
    EXPECT_NE(game.Find<CharacterController>(), nullptr);
    game.Drag({360, 700}, {360, 400});
    game.Seconds(1);
}

}  // namespace
}  // namespace pixling
