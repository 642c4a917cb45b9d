/*
 * Checks how a relic turns its level into one modifier and puts it on the ability or skill row
 * whose type it names. Rows go into a NumberSheets first, because a relic finds its target through
 * the sheets it was added to and throws when it finds none. Levelling up swaps the relic's old
 * modifier for a new one and going back to start removes it; the target's Value() or LastingTime()
 * then shows the result. EconomySpy counts the connection updates that changes to the rain rate
 * set off.
 */
#include <gtest/gtest.h>

#include "numbers/number_sheets.h"
#include "numbers_fixtures.h"
#include "platform/core/log.h"

namespace pixling {
namespace {

using testing::Ability;
using testing::EconomySpy;
using testing::NumberSheets;
using testing::Relic;
using testing::Skill;

// The value is base + interval * (level - 1), so the base belongs to level 1: level 3 gives 1.1 +
// 0.05 * 2 = 1.2. Level 0 falls one interval below the base, to 1.05. The modifier's source is the
// relic's own address, which is what later lets that modifier be found and removed.
TEST(RelicMod, GrowsWithLevelFromTheBaseAtLevelOne) {
    RelicSheetData relic = Relic(AbilityType::ATK, ModType::mult, 1.1f, 0.05f);
    relic.SetLevel(3);
    EXPECT_FLOAT_EQ(relic.Mod().value, 1.2f);
    EXPECT_EQ(relic.Mod().modType, ModType::mult);
    EXPECT_EQ(relic.Mod().source, &relic);
    relic.SetLevel(1);
    EXPECT_FLOAT_EQ(relic.Mod().value, 1.1f);
    relic.SetLevel(0);
    EXPECT_FLOAT_EQ(relic.Mod().value, 1.05f);
}

// The skill lasts 10 with no growth per level. At level 2 the relic adds 5 + 5 * 1 = 10, which
// gives 20. A list of one modifier shows that the second level-up did not stack on the first,
// which would have left 5 and 10 and a time of 25.
TEST(RelicEffect, AddOnASkillLengthensItsDuration) {
    NumberSheets sheets;
    SkillSheetData& skill = sheets.skills->Add(Skill(AbilityType::BlackHole, 10, 0));
    RelicSheetData& relic =
        sheets.relics->Add(Relic(AbilityType::BlackHole, ModType::add, 5.0f, 5.0f));
    relic.LevelUp();
    relic.LevelUp();
    EXPECT_EQ(skill.LastingTime(), 20);
    ASSERT_EQ(skill.Modifiers().size(), 1u);
}

TEST(RelicEffect, LevellingReplacesItsModifierOnTheTarget) {
    NumberSheets sheets;
    AbilitySheetData& atk = sheets.abilities->Add(Ability(AbilityType::ATK, "100"));
    RelicSheetData& relic = sheets.relics->Add(Relic(AbilityType::ATK, ModType::mult, 1.1f, 0.1f));
    // SetLevel is followed by ResetModifiers to put the modifier for that level on the row: 1.1 +
    // 0.1 = 1.2, so 100 becomes 120. LevelUp needs no such call, and its 1.3 takes the place of
    // the 1.2.
    relic.SetLevel(2);
    relic.ResetModifiers();
    EXPECT_EQ(atk.Value(), BigInteger(120));
    relic.LevelUp();
    ASSERT_EQ(atk.Modifiers().size(), 1u);
    EXPECT_FLOAT_EQ(atk.Modifiers()[0].value, 1.3f);
    EXPECT_EQ(atk.Value(), BigInteger(130));
}

TEST(RelicEffect, DifferentRelicsOnOneTargetMultiply) {
    NumberSheets sheets;
    AbilitySheetData& atk = sheets.abilities->Add(Ability(AbilityType::ATK, "1000"));
    RelicSheetData& first = sheets.relics->Add(Relic(AbilityType::ATK, ModType::mult, 1.1f, 0));
    RelicSheetData& second = sheets.relics->Add(Relic(AbilityType::ATK, ModType::mult, 1.2f, 0));
    first.LevelUp();
    second.LevelUp();
    EXPECT_EQ(atk.Modifiers().size(), 2u);
    // Factors from different sources multiply: 1000 * 1.1 * 1.2 = 1320. Summing the two bonuses
    // would give 1300.
    EXPECT_EQ(atk.Value(), BigInteger(1320));
}

TEST(RelicEffect, BackToStartTakesTheModifierOff) {
    NumberSheets sheets;
    AbilitySheetData& atk = sheets.abilities->Add(Ability(AbilityType::ATK, "1000"));
    AbilitySheetData& rain = sheets.abilities->Add(Ability(AbilityType::RainingFrequency, "100"));
    SkillSheetData& skill = sheets.skills->Add(Skill(AbilityType::PixelFall, 10, 0));
    RelicSheetData& onAtk = sheets.relics->Add(Relic(AbilityType::ATK, ModType::mult, 1.1f, 0.1f));
    // At level 0 this one would still give 1.1 if it kept a modifier.
    RelicSheetData& onRain =
        sheets.relics->Add(Relic(AbilityType::RainingFrequency, ModType::mult, 1.2f, 0.1f));
    RelicSheetData& onSkill =
        sheets.relics->Add(Relic(AbilityType::PixelFall, ModType::add, 5.0f, 5.0f));
    for (RelicSheetData* relic : {&onAtk, &onRain, &onSkill}) {
        relic->LevelUp();
        relic->LevelUp();
    }
    EXPECT_EQ(atk.Value(), BigInteger(1200));
    EXPECT_EQ(rain.Value(), BigInteger(130));
    EXPECT_EQ(skill.LastingTime(), 20);

    // Created after the level-ups, so the count below covers the three BackToStart calls alone.
    EconomySpy economy;
    for (RelicSheetData* relic : {&onAtk, &onRain, &onSkill}) relic->BackToStart();
    EXPECT_EQ(onAtk.Level(), 0);
    EXPECT_FLOAT_EQ(onRain.Mod().value, 1.1f);  // what the relic panel shows for level 0
    // The lists are checked as well as the values because two leftovers would not show in a value:
    // at level 0 the attack relic gives 1.1 - 0.1 = 1.0 and the skill relic 5 - 5 = 0.
    EXPECT_TRUE(atk.Modifiers().empty());
    EXPECT_TRUE(rain.Modifiers().empty());
    EXPECT_TRUE(skill.Modifiers().empty());
    EXPECT_EQ(atk.Value(), BigInteger(1000));
    EXPECT_EQ(rain.Value(), BigInteger(100));
    EXPECT_EQ(skill.LastingTime(), 10);
    EXPECT_EQ(economy.connectionUpdates, 1);  // the rain rate changed
}

// A chain of two steps: the relic modifies the bonus row, and the bonus row in turn holds one
// modifier on the rain row. Each change to the bonus has to replace that modifier, so rain goes
// 110, 115 and back to 110 with a single entry in its list.
TEST(RelicEffect, RelicOnABonusReachesTheRowTheBonusFeeds) {
    NumberSheets sheets;
    AbilitySheetData& rain = sheets.abilities->Add(Ability(AbilityType::RainingFrequency, "100"));
    AbilitySheetData& bonus = sheets.abilities->Add(Ability(AbilityType::BonusDrop, "0", 10));
    RelicSheetData& relic =
        sheets.relics->Add(Relic(AbilityType::BonusDrop, ModType::add, 5.0f, 5.0f));
    bonus.Upgrade();  // 10 %
    EXPECT_EQ(rain.Value(), BigInteger(110));
    relic.LevelUp();  // the bonus becomes 15 %, and the rain rate it feeds follows at once
    EXPECT_EQ(rain.Value(), BigInteger(115));
    ASSERT_EQ(rain.Modifiers().size(), 1u);
    relic.BackToStart();
    EXPECT_EQ(rain.Value(), BigInteger(110));

    // A bonus that has not fed its target yet (restored at level 0) still waits for its first
    // upgrade.
    NumberSheets fresh;
    AbilitySheetData& atk = fresh.abilities->Add(Ability(AbilityType::ATK, "100"));
    fresh.abilities->Add(Ability(AbilityType::BonusATK, "20", 5));
    // The relic changes the bonus row, but a bonus at level 0 has put nothing on its target, and
    // the relic must not trigger that first feed.
    fresh.relics->Add(Relic(AbilityType::BonusATK, ModType::add, 5.0f, 5.0f)).LevelUp();
    EXPECT_TRUE(atk.Modifiers().empty());
}

// Types above 200 stand for pets, which have no row in the ability or skill sheet. The level still
// rises, but the relic writes a log line instead of looking for a target, so it does not throw as
// a missing target would.
TEST(RelicEffect, PetRelicOnlyLogs) {
    NumberSheets sheets;
    AbilitySheetData& atk = sheets.abilities->Add(Ability(AbilityType::ATK, "10"));
    RelicSheetData& pet =
        sheets.relics->Add(Relic(static_cast<AbilityType>(201), ModType::add, 1.0f, 1.0f));
    engine::Log::Capture(true);
    pet.LevelUp();
    EXPECT_NE(engine::Log::Captured().find("pet"), std::string::npos);
    engine::Log::Capture(false);
    EXPECT_EQ(pet.Level(), 1);
    EXPECT_TRUE(atk.Modifiers().empty());
    EXPECT_TRUE(sheets.skills->dataArray.empty());
}

TEST(RelicEffect, MissingTargetFailsClearly) {
    NumberSheets sheets;
    RelicSheetData& onSkill =
        sheets.relics->Add(Relic(AbilityType::FullPower, ModType::add, 1.0f, 1.0f));
    RelicSheetData& onAbility =
        sheets.relics->Add(Relic(AbilityType::Critical, ModType::add, 1.0f, 1.0f));
    EXPECT_THROW(onSkill.LevelUp(), std::logic_error);
    EXPECT_THROW(onAbility.LevelUp(), std::logic_error);

    // Never added to a sheet, so it has no way to reach the other sheets, and attaching its
    // modifier throws.
    RelicSheetData unbound = Relic(AbilityType::ATK, ModType::add, 1.0f, 1.0f);
    EXPECT_THROW(unbound.ResetModifiers(), std::logic_error);
}

TEST(RelicEffect, RelicsOnRainAndRequirementTellTheEconomy) {
    NumberSheets sheets;
    sheets.abilities->Add(Ability(AbilityType::RainingFrequency, "10"));
    sheets.abilities->Add(Ability(AbilityType::Critical, "10"));
    RelicSheetData& rain =
        sheets.relics->Add(Relic(AbilityType::RainingFrequency, ModType::mult, 1.1f, 0.1f));
    RelicSheetData& critical =
        sheets.relics->Add(Relic(AbilityType::Critical, ModType::mult, 1.1f, 0.1f));
    EconomySpy economy;
    rain.LevelUp();  // the rain row's AddModifer, then the relic's own call
    EXPECT_EQ(economy.connectionUpdates, 2);
    // A relic on this row causes no connection update at all, so the count stays at the 2 left by
    // the rain relic.
    critical.LevelUp();
    EXPECT_EQ(economy.connectionUpdates, 2);
}

}  // namespace
}  // namespace pixling
