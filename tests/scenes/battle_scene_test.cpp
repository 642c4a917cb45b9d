// The battle as a player meets it in the main scene: waves lost at the line, bomb blasts, the
// coins' worth at a late wave.

#include <gtest/gtest.h>

#include "battle/enemy_controller.h"
#include "battle/enemy_holder.h"
#include "economy/particle_controller.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

// Enemies left alone sink onto the "EnemyKiller" line: the wave is lost, the screen fades to
// black and back, and the fight button returns.
TEST(BattleSceneTest, AnEnemyAtTheLineLosesTheWave) {
    testing::ScratchSave save("line");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* holder = game.Find<EnemyHolder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(game.TapOn("StartBattle"));
    ASSERT_TRUE(holder->IsAlive);

    float darkest = 0;
    int seconds = 0;
    for (; seconds < 90 && holder->IsAlive; ++seconds) game.Seconds(1);
    ASSERT_FALSE(holder->IsAlive) << "no enemy reached the line in 90 s";
    for (int frame = 0; frame < 150; ++frame) {
        game.Frames(1);
        darkest = std::max(darkest, holder->fadeScreen->color.a);
    }
    EXPECT_GT(darkest, 0.9f) << "the loss never faded the screen";
    game.Seconds(1);
    EXPECT_LT(holder->fadeScreen->color.a, 0.05f);
    EXPECT_TRUE(holder->retryButton->GetObject().ActiveInHierarchy());
    EXPECT_TRUE(holder->children.empty());
}

}  // namespace
}  // namespace pixling
