/*
 * Checks a skill row by itself: how long it lasts, what it costs, and its run from start through
 * cooldown. The lasting time grows with the level, is altered by modifiers and is cached; Start
 * uses it to set the end of the run. The sheet tests then cover lookup by type and the reset that
 * leaves the advertisement skill running.
 */
#include <gtest/gtest.h>

#include "numbers/errors.h"
#include "numbers/skill_sheet.h"
#include "numbers_fixtures.h"
#include "platform/core/log.h"

namespace pixling {
namespace {

using testing::Skill;

TEST(SkillLastingTime, ModifiersTruncateAddsAndRoundTheProduct) {
    struct Case {
        const char* what;
        int32_t base, interval, level;
        std::vector<Modifer> modifiers;
        int32_t expected;
    };
    // Without modifiers the time is base + interval * level, so 10 + 2 * 5 = 20. Each add loses
    // its fraction before it is summed, and the product of the factors is rounded once with ties
    // going to the even number. The order in the list does not matter: the last case gives (10 +
    // 5) * 2 = 30, where applying the factor first would give 25.
    const Case cases[] = {
        {"no modifiers", 10, 2, 5, {}, 20},
        {"add 3.7 adds 3", 10, 2, 5, {{3.7f, ModType::add, nullptr}}, 23},
        {"add 2.9 adds 2", 10, 0, 0, {{2.9f, ModType::add, nullptr}}, 12},
        {"mult 1.5", 10, 2, 5, {{1.5f, ModType::mult, nullptr}}, 30},
        {"1.1 x 1.1 on 15 is 18.15",
         15,
         0,
         0,
         {{1.1f, ModType::mult, nullptr}, {1.1f, ModType::mult, nullptr}},
         18},
        {"half to even: 5 x 1.5 = 7.5 -> 8", 5, 0, 0, {{1.5f, ModType::mult, nullptr}}, 8},
        {"half to even: 3 x 1.5 = 4.5 -> 4", 3, 0, 0, {{1.5f, ModType::mult, nullptr}}, 4},
        {"adds before the factor",
         10,
         0,
         0,
         {{2.0f, ModType::mult, nullptr}, {5.0f, ModType::add, nullptr}},
         30},
    };
    for (const Case& c : cases) {
        SkillSheetData row = Skill(AbilityType::BlackHole, c.base, c.interval);
        row.SetLevel(c.level);
        row.SetModifiers(c.modifiers);
        EXPECT_EQ(row.LastingTime(), c.expected) << c.what;
    }
}

TEST(SkillLastingTime, CachedUntilUpgradeOrModifier) {
    SkillSheetData row = Skill(AbilityType::BlackHole, 10, 2);
    EXPECT_EQ(row.LastingTime(), 10);
    EXPECT_FALSE(row.IsDirty());
    EXPECT_EQ(row.LastingTime(), 10);
    row.Upgrade();
    EXPECT_EQ(row.LastingTime(), 12);
    // Only the address is used, as the source that RemoveModifer looks for.
    int relic = 0;
    row.AddModifer({3.0f, ModType::add, &relic});
    EXPECT_EQ(row.LastingTime(), 15);
    // Removing alone leaves the cache as it is; the re-attachment that follows refreshes it.
    row.RemoveModifer(&relic);
    EXPECT_EQ(row.LastingTime(), 15);
    row.AddModifer({1.0f, ModType::add, &relic});
    // 12 + 1 = 13: the earlier 3 is really gone, or this would be 16.
    EXPECT_EQ(row.LastingTime(), 13);
    ASSERT_EQ(row.Modifiers().size(), 1u);
}

TEST(SkillCost, MultipliedOnceMoreEveryCostChangeInterval) {
    SkillSheetData row = Skill(AbilityType::BlackHole, 10, 2);
    row.SetCost(1000);
    row.SetCostinterval(3);
    row.SetCostchangeinterval(10);
    // The factor 3 applies once from the start and once more per ten full levels, so the cost is
    // 1000 * 3^(level / 10 + 1) with whole-number division. Levels 9 and 19 are the last before a
    // step.
    for (auto [level, cost] :
         {std::pair{0, 3000}, {9, 3000}, {10, 9000}, {19, 9000}, {20, 27000}}) {
        row.SetLevel(level);
        EXPECT_EQ(row.CostCalculated(), BigInteger(cost)) << "level " << level;
    }
}

TEST(SkillRun, OnThroughLastSecondThenCoolsDown) {
    SkillSheetData row = Skill(AbilityType::BlackHole, 20, 0);
    row.SetCooltime(60);
    row.Start(1000);
    EXPECT_TRUE(row.Ison());
    EXPECT_EQ(row.Lastused(), 1000);
    EXPECT_EQ(row.Lastended(), 1020);
    // Both limits include their last second: the skill is still on at 1020, and at 1080 = 1020 +
    // 60 it is not ready yet. The cooldown counts from the end of the run, so 1080 - 1021 leaves
    // 59.
    EXPECT_TRUE(row.UpdateRun(1020));
    EXPECT_FALSE(row.UpdateRun(1021));
    EXPECT_FALSE(row.IsReady(1080));
    EXPECT_EQ(row.RemainingCooldown(1021), 59);
    EXPECT_TRUE(row.IsReady(1081));
}

TEST(SkillRun, EndBeyondTheClockFailsAndLeavesTheRunStateAlone) {
    // The end would be INT32_MAX + 990. Start has to work it out before it writes any field, or a
    // failed start would leave the skill marked as on.
    SkillSheetData row = Skill(AbilityType::BlackHole, INT32_MAX - 10, 0);
    EXPECT_THROW(row.Start(1000), OverflowError);
    EXPECT_FALSE(row.Ison());
    EXPECT_EQ(row.Lastused(), 0);
    EXPECT_EQ(row.Lastended(), 0);
}

TEST(SkillSheet, FindWithTypeLogsWhenThereIsNoSuchSkill) {
    SkillSheet sheet;
    SkillSheetData& first = sheet.Add(Skill(AbilityType::PixelFall, 1, 0));
    sheet.Add(Skill(AbilityType::PixelFall, 2, 0));
    engine::Log::Capture(true);
    // With two rows of one type the first added wins. The comparison also relies on the address of
    // a row staying the same when another is added.
    EXPECT_EQ(sheet.FindWithType(AbilityType::PixelFall), &first);
    EXPECT_EQ(engine::Log::Captured().find("no such skill"), std::string::npos);
    EXPECT_EQ(sheet.FindWithType(AbilityType::FullPower), nullptr);
    EXPECT_NE(engine::Log::Captured().find("no such skill"), std::string::npos);
    engine::Log::Capture(false);

    SkillSheet empty;
    EXPECT_EQ(empty.FindWithType(AbilityType::BlackHole), nullptr);
}

TEST(SkillSheet, AdvertisementResetStartsOnlyTheAdvertisementRow) {
    SkillSheet sheet;
    for (AbilityType type :
         {AbilityType::BlackHole, AbilityType::TwiceValue, AbilityType::PixelFall,
          AbilityType::FullPower, AbilityType::Advertisement}) {
        sheet.Add(Skill(type, 30, 0)).Start(500);
    }
    // All five rows are running at this point. The reset clears the run state of the other four to
    // zero and starts the advertisement row at the given time, so it ends at 900 + 30.
    sheet.ResetForAdvertisement(900);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(sheet[i].Ison());
        EXPECT_EQ(sheet[i].Lastused(), 0);
        EXPECT_EQ(sheet[i].Lastended(), 0);
    }
    EXPECT_TRUE(sheet[4].Ison());
    EXPECT_EQ(sheet[4].Lastused(), 900);
    EXPECT_EQ(sheet[4].Lastended(), 930);
}

}  // namespace
}  // namespace pixling
