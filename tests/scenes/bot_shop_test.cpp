// The bot shops as a player: through the lists' buttons, the cheapest affordable upgrade first,
// nothing when nothing is affordable, and its summary counts the purchases by list.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/enemy_holder.h"
#include "numbers/ability_sheet.h"
#include "numbers/object_info_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "scenes/bot/battle_parts.h"
#include "scenes/bot/battle_stats.h"
#include "scenes/shop_helpers.h"

namespace pixling {
namespace {

using testing::GameScene;
using testing::ScratchSave;

int64_t Purchases() {
    int64_t n = 0;
    for (int64_t p : CurrentBattleStats().purchases) n += p;
    return n;
}

TEST(BotShopTest, BuysTheCheapestAffordableUpgradesThroughTheLists) {
    ScratchSave save("bot-shop");
    GameScene game(save, BuildBotGame);
    game.Frames(2);
    // Shopping alone: the bot's skills would bring money in while it is supposed to have none.
    game.Find<BotPlayer>()->progression.skillRow = nullptr;
    CurrentBattleStats() = BattleStats{};
    game.Find<EnemyHolder>()->currentWave->value = 1;  // battles are open
    testing::Coins().SetValue(BigInteger(0));
    testing::Crystals().SetValue(BigInteger(0));
    testing::Pixels().SetValue(BigInteger(0));
    game.Seconds(5);
    EXPECT_EQ(Purchases(), 0) << "nothing is bought without the money";

    // Coins go to the cheapest rows first: the growth list and the skills, long before a pet.
    testing::Coins().SetValue(BigInteger(9000));
    game.Seconds(20);
    const BattleStats& stats = CurrentBattleStats();
    EXPECT_GT(stats.purchases[1], 0) << "growth";
    EXPECT_EQ(stats.purchases[3], 0) << "no pet while cheaper rows are left";
    EXPECT_LT(testing::Coins().Value(), BigInteger(9000));
    EXPECT_FALSE(testing::FindAny(game.Scene(), "GrowthPage")->ActiveSelf()) << "it closes lists";

    // With the cheap rows done, the cheapest pet within the money, and no dearer one.
    auto& content = game.Scene().GetContent();
    for (auto& row : content.Get<AbilitySheet>(AbilitySheetData::kSheetPath)->dataArray) {
        if (row->Forgrowth()) row->SetLevel(row->Maxlevel());
    }
    for (auto& row : content.Get<SkillSheet>(SkillSheetData::kSheetPath)->dataArray) {
        row->SetLevel(row->Maxlevel());
    }
    testing::Coins().SetValue(BigInteger(9000));
    game.Seconds(10);
    auto* info = content.Get<ObjectInfoSheet>(ObjectInfoSheetData::kSheetPath);
    EXPECT_EQ((*info)[0].Currentlevel(), 1) << "the cheapest pet";
    EXPECT_EQ((*info)[1].Currentlevel(), 0) << "beyond the money";
    EXPECT_EQ(stats.purchases[3], 1);

    const nlohmann::json summary = nlohmann::json::parse(BattleSummaryJson(stats, 1));
    for (const char* kind : {"power", "growth", "skill", "pet", "relic"}) {
        EXPECT_TRUE(summary.at("purchases").contains(kind)) << kind;
    }
    EXPECT_EQ(summary.at("purchases").at("pet").get<int64_t>(), stats.purchases[3]);
}

// A relic at its maximum is ranked up by the bot through the relic list's rank-up button, the
// tap a player makes, even with no money at all (a rank-up is free); then it stops.
TEST(BotShopTest, RanksUpAMaxedRelicThroughItsButton) {
    ScratchSave save("bot-rank-up");
    GameScene game(save, BuildBotGame);
    game.Frames(2);
    game.Find<BotPlayer>()->progression.skillRow = nullptr;
    CurrentBattleStats() = BattleStats{};
    game.Find<EnemyHolder>()->currentWave->value = 1;
    testing::Coins().SetValue(BigInteger(0));
    testing::Crystals().SetValue(BigInteger(0));
    testing::Pixels().SetValue(BigInteger(0));
    auto* relics = game.Scene().GetContent().Get<RelicSheet>("ScriptableObject/RelicSheet");
    const size_t family = 2;  // a family further down the list: the bot scrolls to it
    RelicSheetData& low = (*relics)[4 * family];
    RelicSheetData& next = (*relics)[4 * family + 1];
    low.SetLevel(low.Maxlevel());
    next.SetLevel(0);
    game.Seconds(5);
    EXPECT_EQ(low.Level(), 0);
    EXPECT_EQ(next.Level(), 1);
    EXPECT_EQ(CurrentBattleStats().purchases[BotShopper::relic], 1) << "one rank-up, then none";
    EXPECT_FALSE(testing::FindAny(game.Scene(), "RelicPage")->ActiveSelf()) << "it closes lists";
}

}  // namespace
}  // namespace pixling
