#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "numbers/number_sheets.h"
#include "numbers/sheet_loader.h"
#include "platform/core/content.h"

namespace pixling {
namespace {

// The game's own sheets load through the same path lookups the game uses, without a problem.
template <class Sheet>
void ExpectContentSheetLoads(const std::string& name) {
    engine::Content content;
    std::filesystem::path file = SheetFile(content.Root(), "ScriptableObject/" + name);
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is not in the content yet";
    EXPECT_NO_THROW(LoadSheetFile<Sheet>(file));
    RegisterNumberSheets(content);
    EXPECT_NE(content.Get<Sheet>("ScriptableObject/" + name), nullptr);
}

TEST(ContentSheets, AbilitySheetLoads) {
    ExpectContentSheetLoads<AbilitySheet>("AbilitySheet");
}
TEST(ContentSheets, SkillSheetLoads) {
    ExpectContentSheetLoads<SkillSheet>("SkillSheet");
}
TEST(ContentSheets, RelicSheetLoads) {
    ExpectContentSheetLoads<RelicSheet>("RelicSheet");
}

// Every ability once, and every relic aimed at a row that exists: a relic's first level-up
// would fail otherwise.
TEST(ContentSheets, EveryAbilityOnceAndEveryRelicReachesItsTarget) {
    engine::Content content;
    for (const char* name : {"AbilitySheet", "SkillSheet", "RelicSheet"}) {
        if (!std::filesystem::exists(
                SheetFile(content.Root(), std::string("ScriptableObject/") + name))) {
            GTEST_SKIP() << name << " is not in the content yet";
        }
    }
    RegisterNumberSheets(content);
    AbilitySheet* abilities = content.Get<AbilitySheet>(AbilitySheetData::kSheetPath);
    RelicSheet* relics = content.Get<RelicSheet>("ScriptableObject/RelicSheet");
    ASSERT_NE(abilities, nullptr);
    ASSERT_NE(relics, nullptr);
    for (int32_t type = 0; type <= 13; ++type) {
        int rows = 0;
        for (const auto& row : abilities->dataArray)
            rows += static_cast<int32_t>(row->ABILITYTYPE()) == type;
        EXPECT_EQ(rows, 1) << "ability " << type;
    }
    for (size_t i = 0; i < relics->size(); ++i) {
        EXPECT_NO_THROW((*relics)[i].LevelUp()) << "relic row " << i;
    }
}

// Values and costs can be computed from level 0 up to the highest level of every row (a bonus
// beyond 32 bits or a zero step would fail there in play).
TEST(ContentSheets, EveryRowComputesUpToItsHighestLevel) {
    engine::Content content;
    for (const char* name : {"AbilitySheet", "SkillSheet"}) {
        if (!std::filesystem::exists(
                SheetFile(content.Root(), std::string("ScriptableObject/") + name))) {
            GTEST_SKIP() << name << " is not in the content yet";
        }
    }
    RegisterNumberSheets(content);
    AbilitySheet* abilities = content.Get<AbilitySheet>(AbilitySheetData::kSheetPath);
    SkillSheet* skills = content.Get<SkillSheet>(SkillSheetData::kSheetPath);
    ASSERT_NE(abilities, nullptr);
    ASSERT_NE(skills, nullptr);
    for (const auto& row : abilities->dataArray) {
        for (int32_t level : {0, row->Maxlevel()}) {
            row->SetLevel(level);
            EXPECT_NO_THROW(row->ResetMod()) << row->Name() << " level " << level;
            EXPECT_NO_THROW(row->Value()) << row->Name() << " level " << level;
            EXPECT_NO_THROW(row->CostCalculated()) << row->Name() << " level " << level;
        }
    }
    for (const auto& row : skills->dataArray) {
        row->SetLevel(row->Maxlevel());
        EXPECT_NO_THROW(row->LastingTime()) << row->Name();
        if (row->ABILITYTYPE() != AbilityType::Advertisement) {
            EXPECT_GT(row->LastingTime(), 0) << row->Name();
        }
        EXPECT_NO_THROW(row->CostCalculated()) << row->Name();
    }
}

}  // namespace
}  // namespace pixling
