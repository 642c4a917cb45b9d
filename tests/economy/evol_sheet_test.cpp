/*
 * Checks that evolution rows load from JSON with their body box and big numbers, and that saving
 * keeps just the reward flag.
 */
#include "economy/evol_sheet.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "numbers/data_sheet_json.h"
#include "numbers/sheet_loader.h"

namespace pixling {
namespace {

// Both rows are the same, so a test can change one and compare it with the other.
std::shared_ptr<Evol> Forms(nlohmann::json pos = {0.0, 0.02, 0.56, 0.56}) {
    nlohmann::json row = {{"id", 0},    {"pos", pos},          {"need", "198"}, {"name", "Sprout"},
                          {"expl", ""}, {"isrewarded", false}, {"reward", 100}, {"baseatk", "10"}};
    return ParseSheet<Evol>({{"SheetName", "Evol"}, {"rows", {row, row}}}, "Evol");
}

TEST(Evol, LoadsTheBodyBoxAndTheBigNumbers) {
    auto forms = Forms();
    ASSERT_EQ(forms->size(), 2u);
    EXPECT_EQ((*forms)[0].Pos(), (std::vector<float>{0.0f, 0.02f, 0.56f, 0.56f}));
    EXPECT_EQ((*forms)[0].Need(), "198");
    EXPECT_EQ((*forms)[0].Baseatk(), "10");
    EXPECT_TRUE(Forms(nlohmann::json::array())->dataArray[0]->Pos().empty());
    // One box is too short and one holds a string; both are refused, while an empty box loads.
    for (const nlohmann::json& pos : {nlohmann::json{1.0, 2.0}, nlohmann::json{"1", 2, 3, 4}}) {
        EXPECT_THROW(Forms(pos), SheetLoadError) << pos.dump();
    }
}

TEST(Evol, StoresTheCollectionRewardFlag) {
    auto saved = Forms();
    (*saved)[1].SetIsrewarded(true);
    const nlohmann::json stored = *saved;
    EXPECT_EQ(stored["rows"], nlohmann::json({{{"isrewarded", false}}, {{"isrewarded", true}}}));
    auto live = Forms();
    // Restoring writes the flag into rows already loaded, so the reward of 100 survives although
    // it was not stored.
    stored.get_to(*live);
    EXPECT_TRUE((*live)[1].Isrewarded());
    EXPECT_EQ((*live)[1].Reward(), 100);
}

}  // namespace
}  // namespace pixling
