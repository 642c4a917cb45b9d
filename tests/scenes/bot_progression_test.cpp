#include <gtest/gtest.h>

#include "battle/enemy_holder.h"
#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "economy/particle_controller.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/scene.h"
#include "progression/lock_holder_keeper.h"
#include "progression/relic_identifier.h"
#include "scenes/bot/battle_stats.h"
#include "scenes/game_scene.h"
#include "services/achievement_manager.h"

namespace pixling {
namespace {

// In battle the bot presses the skills that are ready, and it takes a waiting relic to the
// identifier and starts it; the summary counts both.
TEST(BotProgressionTest, UsesSkillsAndIdentifiesRelics) {
    testing::ScratchSave save;
    testing::GameScene game(save, BuildBotGame);
    CurrentBattleStats() = BattleStats{};
    game.Frames(2);
    LockHolderKeeper* keeper = LockHolderKeeper::instance;
    ASSERT_TRUE(keeper->InstantiateUR());
    EnemyHolder* holder = game.Find<EnemyHolder>();
    bool identifying = false;
    for (int second = 0; second < 240 && !(identifying && CurrentBattleStats().skillsUsed > 0);
         ++second) {
        game.Seconds(1);
        identifying = identifying || keeper->identifier->Busy();
    }
    EXPECT_TRUE(identifying);
    EXPECT_EQ(keeper->OccupiedHolders().size(), 0u);
    EXPECT_GT(CurrentBattleStats().skillsUsed, 0) << "battles: " << holder->currentWave->Value();
    EXPECT_EQ(CurrentBattleStats().relicsFound, 1);
    const std::string summary = BattleSummaryJson(CurrentBattleStats(), 1);
    for (const char* key : {"\"skillsUsed\":", "\"relicsFound\":", "\"relicsIdentified\":"}) {
        EXPECT_NE(summary.find(key), std::string::npos) << key;
    }
}

// Between battles the bot visits the menu screens as a player taps through them: it takes the
// collection reward of a look it has, and claims an achievement that is due; the crystals come in
// and the summary counts both.
TEST(BotProgressionTest, TakesCollectionRewardsAndAchievementsThroughTheScreens) {
    testing::ScratchSave save("bot-menus");
    testing::GameScene game(save, BuildBotGame);
    CurrentBattleStats() = BattleStats{};
    game.Frames(2);
    ParticleController* pc = ParticleController::instance;
    ASSERT_NE(pc, nullptr);
    pc->Pixel->SetValue(pc->Needed());  // the first evolution brings the next look
    AchievementManager* achievements = AchievementManager::instance;
    ASSERT_NE(achievements, nullptr);
    ASSERT_FALSE(achievements->parameters.empty());
    achievements->parameters[0]->SetValue(100000);  // enemies defeated: the first goal is met
    auto* evol = game.Scene().GetContent().Get<Evol>(EvolData::kSheetPath);
    for (int second = 0; second < 600 && !(CurrentBattleStats().collectionClaims > 0 &&
                                           CurrentBattleStats().achievementClaims > 0);
         ++second) {
        game.Seconds(1);
    }
    EXPECT_GT(CurrentBattleStats().collectionClaims, 0);
    EXPECT_GT(CurrentBattleStats().achievementClaims, 0);
    EXPECT_TRUE((*evol)[0].Isrewarded()) << "the first look's reward was taken";
    const std::string summary = BattleSummaryJson(CurrentBattleStats(), 1);
    for (const char* key : {"\"collectionClaims\":", "\"achievementClaims\":", "\"hunts\":",
                            "\"exchanges\":", "\"looksWorn\":", "\"tutorialPopups\":"}) {
        EXPECT_NE(summary.find(key), std::string::npos) << key;
    }
}

}  // namespace
}  // namespace pixling
