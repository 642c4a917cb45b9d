// The boss hunt page, through the program's own main scene.
#include <gtest/gtest.h>

#include "battle/battle_ui.h"
#include "battle/boss_controller.h"
#include "battle/boss_sheet.h"
#include "battle/enemy_holder.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

// Points in logical screen pixels from the bottom left of the 720 x 1280 screen. They are fixed
// numbers, so moving one of these buttons in the layout means changing them here too.
constexpr engine::Vec2 kHuntMenu{54, 1110};
constexpr engine::Vec2 kCrossedSwords{685, 1232};
constexpr engine::Vec2 kHuntButton{360, 271};
constexpr engine::Vec2 kResetButton{360, 159};

// Looks both components up once. The pointers belong to the scene, so a Hunt must not outlive its
// GameScene.
struct Hunt {
    explicit Hunt(testing::GameScene& game)
        : ui(game.Find<BattleUI>()), holder(game.Find<EnemyHolder>()) {}
    BattleUI* ui;
    EnemyHolder* holder;
};

TEST(HuntTest, AHuntIsStartedWonAndTimedOutWithoutMovingTheWaves) {
    testing::ScratchSave save("hunt");
    testing::GameScene game(save);
    game.Frames(3);
    Hunt h(game);
    // Both are noted before the first hunt: the wave has to come through a win and a loss
    // unchanged, the boss row has to rise by one with the win.
    const int32_t wave = h.holder->currentWave->value;
    const int32_t bossRow = h.holder->bossLevel->value;

    game.Tap(kCrossedSwords);
    ASSERT_NE(game.Scene().Find("HuntPage"), nullptr) << "the crossed swords open the hunt";
    EXPECT_NE(h.ui->silhouette->GetSprite(), nullptr) << h.ui->SilhouettePath();
    game.Tap(kHuntButton);
    ASSERT_TRUE(h.holder->Hunting());
    ASSERT_EQ(h.holder->children.size(), 1u);
    auto* boss = dynamic_cast<BossController*>(h.holder->children.front());
    ASSERT_NE(boss, nullptr) << "the hunt brings a boss";
    EXPECT_EQ(game.Scene().Find("HuntPage"), nullptr) << "the page makes way for the fight";
    EXPECT_NE(game.Scene().Find("HuntStrip"), nullptr);
    game.Seconds(2);
    EXPECT_LT(h.ui->fillBar->FillAmount(), 1.0f) << "the time bar runs";
    // The lower bound catches a bar that runs down far too fast; after 2 s more than half must be
    // left.
    EXPECT_GT(h.ui->fillBar->FillAmount(), 0.5f);

    // Called directly, so the win does not hang on how much damage the character deals in time.
    boss->Die();  // as a killing hit ends it
    game.Seconds(1);
    EXPECT_FALSE(h.holder->IsAlive);
    EXPECT_FALSE(h.ui->Hunting());
    EXPECT_EQ(h.holder->currentWave->value, wave) << "a won hunt leaves the waves alone";
    EXPECT_EQ(h.holder->bossLevel->value, bossRow + 1) << "and counts as the boss beaten";
    EXPECT_EQ(game.Scene().Find("HuntStrip"), nullptr);
    // Close the boss reward popups.
    game.Tap({360, 330});
    game.Tap({360, 330});

    game.Tap(kHuntMenu);
    ASSERT_NE(game.Scene().Find("HuntPage"), nullptr);
    EXPECT_TRUE(h.ui->huntButton->Interactable());
    game.Tap(kHuntButton);
    ASSERT_TRUE(h.holder->Hunting());
    // The win moved the hunt on by one row, so the time limit is that of bossRow + 1, not of the
    // boss just beaten.
    const auto& row = (*h.ui->bossDB)[static_cast<size_t>(bossRow + 1)];
    // Half a second past the limit: a row of 30 s would play 1830 frames.
    game.Seconds(static_cast<float>(row.Time()) + 0.5f);
    EXPECT_FALSE(h.holder->IsAlive) << "the hunt is lost when the time runs out";
    EXPECT_EQ(h.holder->currentWave->value, wave) << "a lost hunt leaves the waves alone too";
    // The boss is gone at once, but the page holds the hunt a little longer, so its state is read
    // only after this wait.
    game.Seconds(3);
    EXPECT_FALSE(h.ui->Hunting());
    EXPECT_TRUE(h.ui->huntButton->Interactable()) << "a second after, it can be hunted again";
}

TEST(HuntTest, TheResetCostsTwoHundredCrystalsAndItsLineIsKept) {
    testing::ScratchSave save("hunt-reset");
    std::string bought;
    {
        // The inner block ends the first run before the second one opens the same save.
        testing::GameScene game(save);
        game.Frames(3);
        Hunt h(game);
        // One crystal below the price, to pin the exact limit.
        h.ui->Crystal->SetValue(BigInteger(199));
        game.Tap(kHuntMenu);
        ASSERT_TRUE(h.ui->resetButton->GetObject().ActiveInHierarchy());
        // Gives the button frames in which to follow the new crystal count.
        game.Frames(2);
        EXPECT_FALSE(h.ui->resetButton->Interactable()) << "199 crystals are not enough";
        h.ui->Crystal->SetValue(BigInteger(250));
        game.Frames(2);
        EXPECT_TRUE(h.ui->resetButton->Interactable());
        const std::string before = h.ui->SilhouettePath();
        game.Tap(kResetButton);
        // 250 - 200 = 50, so the price is taken once.
        EXPECT_EQ(h.ui->Crystal->Value(), BigInteger(50));
        bought = h.ui->SilhouettePath();
        EXPECT_NE(bought, before) << "a reset draws another line";
    }
    // A second run on the same ScratchSave plays a restart. `bought` lives outside the block so it
    // can be compared here.
    testing::GameScene again(save);
    again.Frames(3);
    again.Tap(kHuntMenu);
    EXPECT_EQ(again.Find<BattleUI>()->SilhouettePath(), bought) << "the bought line is kept";
}

}  // namespace
}  // namespace pixling
