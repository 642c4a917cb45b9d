/*
 * Checks how battle sheets are read from JSON files in the fixtures folder beside this source.
 * Sound files must give the expected rows, and broken ones must raise an error that points at the
 * exact place. A sheet asked for through Content must fail as a whole and be reported once. The
 * last tests cover the stored form of ObjectInfoSheet, which carries only a player's progress and
 * is read back into rows that already exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/battle_sheets.h"
#include "numbers/data_sheet_json.h"
#include "numbers/errors.h"
#include "numbers/sheet_loader.h"
#include "platform/core/content.h"
#include "platform/core/log.h"

namespace pixling {
namespace {

// Built from the path the compiler was given, so the source tree must still be in place when the
// tests run.
std::filesystem::path Fixtures() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures";
}

// Each call has to give a separate sheet: the stored form test changes one copy and expects the
// next to hold the file's values.
template <class Sheet>
std::shared_ptr<Sheet> LoadFixture(const std::string& name) {
    return LoadSheetFile<Sheet>(Fixtures() / "sheets" / (name + ".json"));
}

TEST(BattleSheets, LoadEveryColumn) {
    auto boxes = LoadFixture<BoxSheet>("BoxSheet");
    ASSERT_EQ(boxes->size(), 3u);
    EXPECT_EQ((*boxes)[1].Pattern(), (std::vector<int32_t>{0, 2, 1, 0, 2}));
    // 2 is the largest entry of the pattern, not the number of filled places, which is 3.
    EXPECT_EQ((*boxes)[1].Steps(), 2);
    EXPECT_EQ((*boxes)[1].Weight(), 3);
    EXPECT_EQ((*boxes)[2].Id(), 2);

    auto bosses = LoadFixture<BossSheet>("BossSheet");
    ASSERT_EQ(bosses->size(), 2u);
    EXPECT_EQ((*bosses)[0].BOSSREWARD(), BossReward::pet);
    EXPECT_EQ((*bosses)[1].BOSSREWARD(), BossReward::crystal);
    EXPECT_EQ((*bosses)[1].Rewardid(), 250);
    EXPECT_EQ((*bosses)[1].Time(), 30);
    EXPECT_EQ((*bosses)[1].Hp(), 8);
    // Wave 19 has a boss and 18 does not, so being close to a boss's wave is not enough.
    EXPECT_TRUE(bosses->IsBossWave(19));
    EXPECT_FALSE(bosses->IsBossWave(18));
}

// One broken file, named without its extension, and the place its error must report. The row and
// column are compared exactly, while says only has to appear somewhere in the message.
struct BrokenCase {
    const char* file;
    int row;
    const char* column;
    const char* says;
};

// Uses only checks that do not stop the test, so one failing case does not hide the ones after it.
// An exception of another type is not caught here and fails the test.
template <class Sheet>
void ExpectLoadError(const BrokenCase& c) {
    const std::filesystem::path file = Fixtures() / "broken" / (std::string(c.file) + ".json");
    try {
        LoadSheetFile<Sheet>(file);
        // Reached only when the load did not throw.
        ADD_FAILURE() << c.file << " loaded";
    } catch (const SheetLoadError& error) {
        EXPECT_EQ(error.File(), file.string());
        EXPECT_EQ(error.Row(), c.row) << c.file;
        EXPECT_EQ(error.Column(), c.column) << c.file;
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

TEST(BattleSheets, ErrorsNameFileRowAndColumn) {
    const BrokenCase boxCases[] = {
        {"box_no_spawn", 2, "pattern", "must hold an entry of at least 1"},
        {"box_negative", 1, "pattern", "must hold no negative entry"},
        {"box_pattern_not_list", 1, "pattern", "expected a list"},
        {"box_entry_real", 1, "pattern", "item 1"},
        {"box_zero_weight", 1, "weight", "must be at least 1"},
    };
    for (const BrokenCase& c : boxCases) ExpectLoadError<BoxSheet>(c);
    // Two of these also check the detail in the message: the wave that must be exceeded (19), and
    // the offending text in its quotes ("8").
    const BrokenCase bossCases[] = {
        {"boss_unknown_reward", 1, "bossreward", "known values"},
        {"boss_waves_not_rising", 2, "wave", "above the wave of the boss before (19)"},
        {"boss_no_time", 1, "time", "must be at least 1"},
        {"boss_missing_hp", 1, "hp", "is missing"},
        {"boss_hp_as_text", 1, "hp", "\"8\""},
    };
    for (const BrokenCase& c : bossCases) ExpectLoadError<BossSheet>(c);
    ExpectLoadError<ObjectInfoSheet>({"info_level_above_max", 1, "currentlevel", "at most 20"});
}

// The earlier rows of a broken sheet were sound, yet no holder ever sees any of them.
TEST(BattleSheets, ABrokenSheetLoadsNothing) {
    engine::Content content(Fixtures() / "broken_content");
    RegisterBattleSheets(content);
    // Capture is on before the first Get, so the report of the failed load is caught, and goes off
    // again once the text is copied.
    engine::Log::Capture(true);
    EXPECT_EQ(content.Get<BoxSheet>(BoxSheetData::kSheetPath), nullptr);
    EXPECT_EQ(content.Get<BoxSheet>(BoxSheetData::kSheetPath), nullptr);  // asked twice
    const std::string log = engine::Log::Captured();
    engine::Log::Capture(false);
    EXPECT_FALSE(content.Has<BoxSheet>(BoxSheetData::kSheetPath));
    EXPECT_NE(log.find("BoxSheet.json: rows[2].pattern"), std::string::npos) << log;
    // Counts each place where "not loaded" appears, searching on from one character past the last
    // find.
    size_t reports = 0;
    for (size_t at = log.find("not loaded"); at != std::string::npos;
         at = log.find("not loaded", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << log;  // a failed load is remembered, not retried
}

TEST(ObjectInfoStoredForm, KeepsTheLevelAndTheCycle) {
    auto objects = LoadFixture<ObjectInfoSheet>("ObjectInfoSheet");
    (*objects)[1].SetCurrentlevel(7);
    (*objects)[1].SetIsactivated(true);
    (*objects)[1].SetLastused(1000);
    (*objects)[1].SetLastended(1009);
    (*objects)[1].SetName("renamed");
    const nlohmann::json stored = *objects;
    ASSERT_EQ(stored["rows"].size(), 3u);
    // Comparing the whole object shows that nothing else is stored: the changed name must not turn
    // up.
    EXPECT_EQ(
        stored["rows"][1],
        nlohmann::json(
            {{"currentlevel", 7}, {"isactivated", true}, {"lastused", 1000}, {"lastended", 1009}}));

    auto live = LoadFixture<ObjectInfoSheet>("ObjectInfoSheet");
    // Kept to show that restoring fills the existing rows. Replacing them would leave pointers
    // held elsewhere, like this one, aimed at rows no longer in use.
    const ObjectInfoSheetData* held = &(*live)[1];
    stored.get_to(*live);
    EXPECT_EQ(&(*live)[1], held);  // restored into the rows the game holds
    EXPECT_EQ(held->Currentlevel(), 7);
    EXPECT_TRUE(held->Isactivated());
    EXPECT_EQ(held->Lastused(), 1000);
    EXPECT_EQ(held->Lastended(), 1009);
    EXPECT_EQ(held->Name(), "Cannon");  // the other columns stay as the content gives them
}

TEST(ObjectInfoStoredForm, UnsoundStoreChangesNothing) {
    auto live = LoadFixture<ObjectInfoSheet>("ObjectInfoSheet");
    // The first row is sound in each case and the second is not: a level above 20, text for a
    // flag, a fraction for a whole number. Restoring row by row would leave level 3 in the first
    // row before the throw.
    const nlohmann::json broken[] = {
        {{"rows", {{{"currentlevel", 3}}, {{"currentlevel", 21}}}}},
        {{"rows", {{{"currentlevel", 3}}, {{"isactivated", "yes"}}}}},
        {{"rows", {{{"currentlevel", 3}}, {{"lastended", 1.5}}}}},
    };
    for (const nlohmann::json& stored : broken) {
        EXPECT_THROW(stored.get_to(*live), FormatError) << stored.dump();
        // Still 0 after each case. The cases share one sheet, so a change left by an earlier one
        // would show up too.
        EXPECT_EQ((*live)[0].Currentlevel(), 0) << stored.dump();
    }
}

}  // namespace
}  // namespace pixling
