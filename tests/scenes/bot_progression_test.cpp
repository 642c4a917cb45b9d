#include <gtest/gtest.h>

#include "battle/enemy_holder.h"
#include "numbers/skill_sheet.h"
#include "platform/core/scene.h"
#include "progression/lock_holder_keeper.h"
#include "progression/relic_identifier.h"
#include "scenes/bot/battle_stats.h"
#include "scenes/game_scene.h"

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

}  // namespace
}  // namespace pixling
