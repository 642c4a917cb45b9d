/*
 * Writes a counter, a list and a sheet to a store on disk, then opens a second store over the same
 * file and reads them into objects that already exist. Loading has to fill what the game already
 * holds, so the checks go through the held variable and a row pointer. The second test feeds in a
 * half-sound sheet and expects no row to change.
 */
#include <gtest/gtest.h>

#include "numbers/data_sheet_json.h"
#include "numbers/number_sheets.h"
#include "numbers/sheet_loader.h"
#include "numbers/value_assets.h"
#include "numbers_fixtures.h"
#include "platform/core/log.h"
#include "platform/store/save_store.h"
#include "platform/store/temp_folder.h"

namespace pixling {
namespace {

using testing::FixtureDir;

TEST(SaveStoreRoundTrip, AssetsAndSheetsComeBackIntoTheObjectsHeld) {
    engine::testing::TempFolder folder;
    {
        // The inner scope destroys this store before another opens the same file, so what is read
        // later comes from disk.
        engine::SaveStore store(folder / "save.db");
        BigIntegerVariable pixel(BigInteger("123456789012345678901234567890"));
        IntegerList collected;
        collected.list = {0, 4, 9};
        auto skills = LoadSheetFile<SkillSheet>(FixtureDir() / "content/sheets/SkillSheet.json");
        (*skills)[2].SetLevel(6);
        (*skills)[2].Start(777);
        ASSERT_TRUE(store.Save("pixel", pixel));
        ASSERT_TRUE(store.Save("collected", collected));
        ASSERT_TRUE(store.Save("skills", *skills));
    }
    engine::SaveStore store(folder / "save.db");
    std::vector<std::string> shown;
    BigIntegerVariable pixel(BigInteger(0), true);
    pixel.showText = [&](const std::string& text) { shown.push_back(text); };
    // As the save manager does: load, then assign through Value so the counter refreshes.
    pixel.SetValue(store.Load<BigIntegerVariable>("pixel", pixel).Value());
    EXPECT_EQ(pixel.Value(), BigInteger("123456789012345678901234567890"));
    // 30 digits give (30 - 1) / 3 = 9, the suffix O, with three digits ahead of the point. The
    // single entry shows that the text was refreshed once.
    EXPECT_EQ(shown, std::vector<std::string>{"123.45O"});

    IntegerList collected;
    EXPECT_TRUE(store.LoadInto("collected", collected));
    EXPECT_EQ(collected.list, (std::vector<int32_t>{0, 4, 9}));

    auto skills = LoadSheetFile<SkillSheet>(FixtureDir() / "content/sheets/SkillSheet.json");
    // Taken before the load: reading through it afterwards proves that the row was updated in
    // place, not replaced.
    SkillSheetData* held = &(*skills)[2];
    EXPECT_TRUE(store.LoadInto("skills", *skills));
    EXPECT_EQ(held->Level(), 6);
    EXPECT_EQ(held->Lastended(), 777 + 22);
}

TEST(SaveStoreRoundTrip, UnsoundStoredSheetLeavesTheRowsAlone) {
    engine::testing::TempFolder folder;
    engine::SaveStore store(folder / "save.db");
    ASSERT_TRUE(store.Save("skills", nlohmann::json{{"rows", {{{"level", 3}}, {{"level", "x"}}}}}));
    auto skills = LoadSheetFile<SkillSheet>(FixtureDir() / "content/sheets/SkillSheet.json");
    engine::Log::Capture(true);
    EXPECT_FALSE(store.LoadInto("skills", *skills));
    engine::Log::Capture(false);
    // Row 0 had a sound level of 3 stored, yet stays at 0 because row 1 holds a text.
    EXPECT_EQ((*skills)[0].Level(), 0);
}

}  // namespace
}  // namespace pixling
