/*
 * Turns sheets loaded from fixture content into JSON and reads it back, checking that the stored
 * form carries progress rather than content columns. Restoring writes into the rows a sheet
 * already has, so pointers to them stay good and cached values are worked out again. Ill-formed
 * input raises FormatError and leaves the rows as they were.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "numbers/data_sheet_json.h"
#include "numbers/errors.h"
#include "numbers/number_sheets.h"
#include "numbers/sheet_loader.h"
#include "numbers_fixtures.h"

namespace pixling {
namespace {

using testing::FixtureDir;

// Loads anew on each call, so a test can change one copy and restore into another still at level
// 0.
std::shared_ptr<SkillSheet> Skills() {
    return LoadSheetFile<SkillSheet>(FixtureDir() / "content/sheets/SkillSheet.json");
}

TEST(SheetStoredForm, KeepsOnlyTheProgressColumns) {
    auto skills = Skills();
    (*skills)[1].SetLevel(4);
    (*skills)[1].Start(1000);
    nlohmann::json stored = *skills;
    EXPECT_EQ(stored["SheetName"], "SkillSheet");
    ASSERT_EQ(stored["rows"].size(), 5u);
    // The end time depends on the level: 10 at level 0 plus 2 per level gives 18 at level 4, and
    // 1000 + 18 = 1018.
    EXPECT_EQ(
        stored["rows"][1],
        nlohmann::json({{"level", 4}, {"ison", true}, {"lastused", 1000}, {"lastended", 1018}}));
}

TEST(SheetStoredForm, RestoresIntoTheRowsTheGameHolds) {
    auto saved = Skills();
    (*saved)[0].SetLevel(3);
    (*saved)[0].Start(50);
    nlohmann::json stored = *saved;

    auto live = Skills();
    SkillSheetData* held = &(*live)[0];
    // This read must come before the restore: it fills the cache, without which the later check
    // for 16 could not reveal a stale value.
    EXPECT_EQ(held->LastingTime(), 10);  // cached at level 0
    stored.get_to(*live);
    EXPECT_EQ(&(*live)[0], held);
    EXPECT_EQ(held->Level(), 3);
    EXPECT_TRUE(held->Ison());
    EXPECT_EQ(held->Lastended(), 66);
    EXPECT_EQ(held->LastingTime(), 16);  // the cache was marked stale
    EXPECT_EQ(held->Name(), "s0");       // other columns stay as the content gives them
}

TEST(SheetStoredForm, DifferentRowCountsRestoreTheCommonRows) {
    auto live = Skills();
    nlohmann::json stored = {{"rows", {{{"level", 2}}, {{"level", 7}, {"ison", true}}}}};
    stored.get_to(*live);
    EXPECT_EQ((*live)[0].Level(), 2);
    EXPECT_EQ((*live)[1].Level(), 7);
    EXPECT_TRUE((*live)[1].Ison());
    EXPECT_EQ((*live)[2].Level(), 0);

    // Two rows plus four make six, one more than the sheet holds; the surplus row is ignored.
    for (size_t i = 0; i < 4; ++i) stored["rows"].push_back({{"level", 1}});
    stored.get_to(*live);
    EXPECT_EQ((*live)[4].Level(), 1);
}

TEST(SheetStoredForm, UnsoundStoreChangesNothing) {
    auto live = Skills();
    // In the first three cases a sound row 0 precedes the bad one, so its level staying 0 shows
    // that checking finishes before writing starts. The last two have an object in place of the
    // row array, and no rows key.
    const nlohmann::json broken[] = {
        {{"rows", {{{"level", 2}}, {{"level", "7"}}}}},
        {{"rows", {{{"level", 2}}, {{"ison", 1}}}}},
        {{"rows", {{{"level", 2}}, 5}}},
        {{"rows", {{"level", 2}}}},
        {{"level", 2}},
    };
    for (const nlohmann::json& stored : broken) {
        EXPECT_THROW(stored.get_to(*live), FormatError) << stored.dump();
        EXPECT_EQ((*live)[0].Level(), 0) << stored.dump();
    }
    try {
        broken[0].get_to(*live);
    } catch (const FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("rows[1].level"), std::string::npos);
    }
}

TEST(SheetStoredForm, DeeplyNestedValueIsRefusedWithoutExhaustingTheStack) {
    // A damaged save must give an error, not take the game down on every start.
    constexpr size_t kDepth = 200000;
    nlohmann::json level =
        nlohmann::json::parse(std::string(kDepth, '[') + std::string(kDepth, ']'));
    nlohmann::json stored = {{"rows", nlohmann::json::array()}};
    // Moved because copying nested json recurses once per level, which could itself exhaust the
    // stack at this depth.
    stored["rows"].push_back({{"level", std::move(level)}});
    auto live = Skills();
    try {
        stored.get_to(*live);
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_NE(
            std::string(error.what()).find("rows[0].level: expected a 32-bit integer, got [[["),
            std::string::npos)
            << error.what();
    }
    EXPECT_EQ((*live)[0].Level(), 0);
}

TEST(SheetStoredForm, AbilityAndRelicRestoreMarkTheirCachesStale) {
    auto abilities = LoadSheetFile<AbilitySheet>(FixtureDir() / "content/sheets/AbilitySheet.json");
    AbilitySheetData& atk = (*abilities)[0];
    // Reading first fills the cache, so 90 after the restore shows the old value was dropped.
    EXPECT_EQ(atk.Value(), BigInteger(10));
    nlohmann::json stored = *abilities;
    stored["rows"][0]["level"] = 2;
    stored.get_to(*abilities);
    EXPECT_EQ(atk.Value(), BigInteger(90));

    auto relics = LoadSheetFile<RelicSheet>(FixtureDir() / "content/sheets/RelicSheet.json");
    EXPECT_FLOAT_EQ((*relics)[0].Mod().value, 1.05f);
    nlohmann::json relicStore = *relics;
    relicStore["rows"][0]["level"] = 3;
    relicStore.get_to(*relics);
    EXPECT_FLOAT_EQ((*relics)[0].Mod().value, 1.2f);
}

}  // namespace
}  // namespace pixling
