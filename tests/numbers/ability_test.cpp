/*
 * Checks how an ability row turns its level into a value and an upgrade cost, how modifiers change
 * the value, and when a cached result is computed again. Tests of the plain formulas use a single
 * free-standing row. Tests of bonuses add rows to a NumberSheets fixture, because a bonus row has
 * to find the row it feeds and attach a modifier there. The economy test counts the calls a spy
 * receives while upgrades and modifiers are applied.
 */
#include <gtest/gtest.h>

#include "numbers/ability_sheet.h"
#include "numbers/errors.h"
#include "numbers_fixtures.h"

namespace pixling {
namespace {

using testing::Ability;
using testing::EconomySpy;
using testing::NumberSheets;

// Each type grows by its own rule. ATK adds 10 * (3^L - 1) to its base. ValuePerPixel gains 1 per
// level and the gain doubles every costchangeinterval levels: with 3 the steps are 1, 1, 1, 2, 2,
// 2, 4. Critical adds interval per level.
TEST(AbilityValue, StartingValueByLevel) {
    struct Case {
        AbilityType type;
        const char* base;
        int32_t interval;
        int32_t costchangeinterval;
        std::vector<int> expected;  // levels 0, 1, 2, ...
    };
    const Case cases[] = {
        {AbilityType::ATK, "10", 0, 1, {10, 30, 90, 270}},
        {AbilityType::ValuePerPixel, "5", 0, 3, {5, 6, 7, 8, 10, 12, 14, 18}},
        {AbilityType::Critical, "100", 5, 1, {100, 105, 110, 115, 120}},
    };
    for (const Case& c : cases) {
        AbilitySheetData row = Ability(c.type, c.base, c.interval, c.costchangeinterval);
        for (size_t level = 0; level < c.expected.size(); ++level) {
            // One row is taken through all its levels, so the test also fails if SetLevel leaves
            // the value of the previous level in the cache.
            row.SetLevel(static_cast<int32_t>(level));
            EXPECT_EQ(row.Value(), BigInteger(c.expected[level]))
                << "type " << static_cast<int>(c.type) << " level " << level;
        }
    }
}

TEST(AbilityValue, PixelValueWithAWideDoublingPeriodDoesNotOverflow) {
    // c + L mod c is above the 32-bit range here; the value is still b + L before the first
    // doubling.
    AbilitySheetData row = Ability(AbilityType::ValuePerPixel, "5", 0, (1 << 30) + 1);
    // Here c + L mod c is 1073741825 + 1073741824 = 2147483649, two above the largest int32_t,
    // while the value itself is 1073741829.
    row.SetLevel(1 << 30);
    EXPECT_EQ(row.Value(), BigInteger(int64_t{5} + (1 << 30)));
}

// The growth does not scale with the base: level 2 adds 10 * (9 - 1) = 80, so the last digits go
// from 890 to 970.
TEST(AbilityValue, AttackBaseBeyondMachineIntegers) {
    AbilitySheetData row = Ability(AbilityType::ATK, "123456789012345678901234567890");
    row.SetLevel(2);
    EXPECT_EQ(row.Value(), BigInteger("123456789012345678901234567970"));
}

TEST(AbilityValue, ModifiersApplyAtOnePercentAndRoundAsTheGameDoes) {
    struct Case {
        const char* what;
        std::vector<Modifer> modifiers;
        int base;
        int expected;
    };
    // A result of 117 needs a percentage of exactly 130, since 129 would give 11 610 and so 116,
    // although the float 1.3f lies slightly below 1.3. Two factors multiply, as adding 10 % and 20
    // % would give 1300. In the last case (10 + 5) * 2 = 30, where the listed order would give 25.
    const Case cases[] = {
        {"factor 1.25: 11 250 keeps 112, remainder 50 does not round up",
         {{1.25f, ModType::mult, nullptr}},
         90,
         112},
        {"factor 1.3: 11 700 rounds up to 117", {{1.3f, ModType::mult, nullptr}}, 90, 117},
        {"two factors multiply to 132 %",
         {{1.1f, ModType::mult, nullptr}, {1.2f, ModType::mult, nullptr}},
         1000,
         1320},
        {"add 2.5 adds 2 (halves to even)", {{2.5f, ModType::add, nullptr}}, 10, 12},
        {"add 3.5 adds 4", {{3.5f, ModType::add, nullptr}}, 10, 14},
        {"adds apply before the factor whatever their order",
         {{2.0f, ModType::mult, nullptr}, {5.0f, ModType::add, nullptr}},
         10,
         30},
    };
    for (const Case& c : cases) {
        AbilitySheetData row = Ability(AbilityType::Critical, std::to_string(c.base));
        row.SetModifiers(c.modifiers);
        EXPECT_EQ(row.Value(), BigInteger(c.expected)) << c.what;
    }
}

TEST(AbilityValue, CachedUntilSomethingChanges) {
    AbilitySheetData row = Ability(AbilityType::Critical, "100", 5);
    // Value() returns a reference, so its address can be compared between reads to see that the
    // same stored object is handed out.
    const BigInteger* first = &row.Value();
    EXPECT_FALSE(row.IsDirty());
    EXPECT_EQ(&row.Value(), first);
    EXPECT_FALSE(row.IsDirty());

    // Adding a modifier just marks the value stale; the next read computes 100 * 2.
    row.AddModifer({2.0f, ModType::mult, nullptr});
    EXPECT_TRUE(row.IsDirty());
    EXPECT_EQ(row.Value(), BigInteger(200));

    // The modifier has to survive a new base: 50 * 2 = 100. A stale cache would still give 200,
    // and a lost modifier 50.
    row.SetBasevalue("50");  // the attack base written on evolution
    EXPECT_EQ(row.Value(), BigInteger(100));
}

// The number of steps is level / costchangeinterval in whole numbers, so level 9 has made one step
// and level 10 two. At level 10 the mult row costs 100 * 2 * 2 = 400 and the add row 100 + 2 + 2 =
// 104.
TEST(AbilityCost, StepsEveryCostChangeInterval) {
    AbilitySheetData mult = Ability(AbilityType::Critical, "1");
    mult.SetCost(100);
    mult.SetCostinterval(2);
    mult.SetCostchangeinterval(5);
    mult.SetMODTYPE(ModType::mult);
    AbilitySheetData add = Ability(AbilityType::Critical, "1");
    add.SetCost(100);
    add.SetCostinterval(2);
    add.SetCostchangeinterval(5);
    add.SetMODTYPE(ModType::add);

    // The levels lie on both sides of each step, where a rounding mistake in the division would
    // show.
    const std::pair<int, std::pair<int, int>> levels[] = {
        {0, {100, 100}}, {4, {100, 100}}, {5, {200, 102}}, {9, {200, 102}}, {10, {400, 104}}};
    for (auto [level, costs] : levels) {
        mult.SetLevel(level);
        add.SetLevel(level);
        EXPECT_EQ(mult.CostCalculated(), BigInteger(costs.first)) << "mult level " << level;
        EXPECT_EQ(add.CostCalculated(), BigInteger(costs.second)) << "add level " << level;
    }
}

TEST(AbilityCost, CachedUntilUpgrade) {
    NumberSheets sheets;
    AbilitySheetData& row = sheets.abilities->Add(Ability(AbilityType::Critical, "1"));
    row.SetCost(10);
    row.SetCostinterval(3);
    row.SetMODTYPE(ModType::mult);
    // This read fills the cost cache; without it the test could not tell a stale cost from one
    // never computed.
    EXPECT_EQ(row.CostCalculated(), BigInteger(10));
    EXPECT_FALSE(row.IsCostDirty());
    row.Upgrade();
    EXPECT_TRUE(row.IsCostDirty());
    EXPECT_EQ(row.CostCalculated(), BigInteger(30));
}

// Both formulas divide by the interval, even at level 0. The error must be thrown explicitly,
// because integer division by zero is undefined in C++.
TEST(AbilityCost, ZeroCostChangeIntervalIsADivisionByZero) {
    AbilitySheetData row = Ability(AbilityType::ValuePerPixel, "5", 0, 0);
    EXPECT_THROW(row.CostCalculated(), DivideByZeroError);
    EXPECT_THROW(row.Value(), DivideByZeroError);
}

// The bonus value is a percentage on top of 100: 20 + 5 * 1 = 25 gives factor 1.25, and the next
// level gives 1.3. The second upgrade has to replace the first modifier, as keeping both would
// multiply them.
TEST(AbilityBonus, FeedsItsTargetAndNeverStacksWithItself) {
    NumberSheets sheets;
    AbilitySheetData& atk = sheets.abilities->Add(Ability(AbilityType::ATK, "90"));
    AbilitySheetData& bonus = sheets.abilities->Add(Ability(AbilityType::BonusATK, "20", 5));

    bonus.Upgrade();  // 25 %
    // Reading here caches 112, so the next upgrade must also mark the target row stale for 117 to
    // appear.
    EXPECT_EQ(atk.Value(), BigInteger(112));
    bonus.Upgrade();  // 30 %
    EXPECT_EQ(atk.Value(), BigInteger(117));
    ASSERT_EQ(atk.Modifiers().size(), 1u);
    EXPECT_EQ(atk.Modifiers()[0].source, &bonus);
    EXPECT_FLOAT_EQ(atk.Modifiers()[0].value, 1.3f);
    EXPECT_FLOAT_EQ(bonus.Mod().value, 1.3f);
}

TEST(AbilityBonus, EachBonusFeedsItsOwnTarget) {
    NumberSheets sheets;
    AbilitySheetData& perPixel = sheets.abilities->Add(Ability(AbilityType::ValuePerPixel, "5"));
    AbilitySheetData& rain = sheets.abilities->Add(Ability(AbilityType::RainingFrequency, "100"));
    AbilitySheetData& perPixelBonus =
        sheets.abilities->Add(Ability(AbilityType::BonusPerPixel, "0", 50));
    AbilitySheetData& dropBonus = sheets.abilities->Add(Ability(AbilityType::BonusDrop, "0", 10));

    // At level 1 the bonuses are worth 50 % and 10 %. One modifier on each target shows that
    // neither bonus reached the other's row.
    perPixelBonus.Upgrade();
    dropBonus.Upgrade();
    EXPECT_EQ(perPixel.Modifiers().size(), 1u);
    EXPECT_EQ(rain.Modifiers().size(), 1u);
    EXPECT_EQ(rain.Value(), BigInteger(110));
    // ValuePerPixel level 0 is 5; x 1.5 = 7.5 -> 750 / 100 = 7 (remainder 50 stays down).
    EXPECT_EQ(perPixel.Value(), BigInteger(7));
}

TEST(AbilityBonus, MissingTargetRowFailsClearly) {
    NumberSheets sheets;
    AbilitySheetData& bonus = sheets.abilities->Add(Ability(AbilityType::BonusATK, "20", 5));
    EXPECT_THROW(bonus.ResetMod(), std::logic_error);
    // A failed upgrade has still raised the level; the cost shown must follow it.
    bonus.SetCost(10);
    bonus.SetCostinterval(3);
    bonus.SetMODTYPE(ModType::mult);
    // Caches the cost of level 0 before the failing upgrade, so a cost left unmarked would still
    // read 10 afterwards.
    EXPECT_EQ(bonus.CostCalculated(), BigInteger(10));
    EXPECT_THROW(bonus.Upgrade(), std::logic_error);
    EXPECT_EQ(bonus.Level(), 1);
    EXPECT_EQ(bonus.CostCalculated(), BigInteger(30));
}

TEST(AbilityBonus, RestoreAtLevelZeroAttachesNothing) {
    NumberSheets sheets;
    AbilitySheetData& atk = sheets.abilities->Add(Ability(AbilityType::ATK, "90"));
    AbilitySheetData& bonus = sheets.abilities->Add(Ability(AbilityType::BonusATK, "20", 5));
    // As the local restore does it: stale marks, the level, ResetMod only above 0.
    for (auto [row, level] : {std::pair{&atk, 0}, std::pair{&bonus, 0}}) {
        row->SetToDirty();
        row->SetLevel(level);
        if (level > 0) row->ResetMod();
    }
    EXPECT_TRUE(atk.Modifiers().empty());
    // Were the bonus row's base of 20 % applied at level 0, this would be 90 * 1.2 = 108.
    EXPECT_EQ(atk.Value(), BigInteger(90));
}

TEST(AbilityEconomy, UpgradesAndModifiersTellTheEconomy) {
    NumberSheets sheets;
    AbilitySheetData& perPixel = sheets.abilities->Add(Ability(AbilityType::ValuePerPixel, "5"));
    AbilitySheetData& fairDeal = sheets.abilities->Add(Ability(AbilityType::FairDeal, "5"));
    AbilitySheetData& critical = sheets.abilities->Add(Ability(AbilityType::Critical, "5"));
    AbilitySheetData& rain = sheets.abilities->Add(Ability(AbilityType::RainingFrequency, "5"));
    AbilitySheetData& dropBonus = sheets.abilities->Add(Ability(AbilityType::BonusDrop, "5"));

    {
        // The spy receives calls while it is in scope; the closing brace ends that, which sets up
        // the last upgrade below.
        EconomySpy economy;
        perPixel.Upgrade();
        EXPECT_EQ(economy.valueUpdates, 1);
        fairDeal.Upgrade();
        fairDeal.AddModifer({1.1f, ModType::mult, nullptr});
        EXPECT_EQ(economy.connectionUpdates, 2);
        critical.Upgrade();
        critical.AddModifer({1.1f, ModType::mult, nullptr});
        // The counts stay as they were: a Critical row tells the economy nothing, whether upgraded
        // or given a modifier.
        EXPECT_EQ(economy.connectionUpdates, 2);
        EXPECT_EQ(economy.valueUpdates, 1);
        // The bonus re-attaches to the rain row (one call) and reports its own upgrade (one).
        dropBonus.Upgrade();
        EXPECT_EQ(economy.connectionUpdates, 4);
        EXPECT_EQ(rain.Modifiers().size(), 1u);
    }
    // Without an economy the calls are skipped.
    EXPECT_NO_THROW(rain.Upgrade());
    EXPECT_EQ(rain.Level(), 1);
}

TEST(AbilityModifiers, RemoveTakesEveryEntryOfThatSourceOnly) {
    AbilitySheetData row = Ability(AbilityType::Critical, "100");
    // The two ints serve as distinct source addresses; their values play no part.
    int a = 0, b = 0;
    row.AddModifer({1.5f, ModType::mult, &a});
    row.AddModifer({2.0f, ModType::add, &b});
    row.AddModifer({1.5f, ModType::mult, &a});
    row.RemoveModifer(&a);
    ASSERT_EQ(row.Modifiers().size(), 1u);
    EXPECT_EQ(row.Modifiers()[0].source, &b);
    // The order puts adds before factors and ignores the size of the modifier, so factors of 1 and
    // 2 compare as equal.
    EXPECT_EQ(compareModifers({1, ModType::add, nullptr}, {1, ModType::mult, nullptr}), -1);
    EXPECT_EQ(compareModifers({1, ModType::mult, nullptr}, {1, ModType::add, nullptr}), 1);
    EXPECT_EQ(compareModifers({1, ModType::mult, nullptr}, {2, ModType::mult, nullptr}), 0);
}

TEST(AbilitySheet, FindWithTypeGivesTheFirstMatchOrNone) {
    AbilitySheet sheet;
    AbilitySheetData& first = sheet.Add(Ability(AbilityType::Critical, "1"));
    // The reference to the first row stays valid after this second Add, because the sheet holds
    // its rows through pointers. The search must return that very row and not a copy.
    sheet.Add(Ability(AbilityType::Critical, "2"));
    EXPECT_EQ(sheet.FindWithType(AbilityType::Critical), &first);
    EXPECT_EQ(sheet.FindWithType(AbilityType::ATK), nullptr);
}

}  // namespace
}  // namespace pixling
