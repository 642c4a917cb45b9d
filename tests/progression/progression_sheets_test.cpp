/*
 * Builds small sheets in memory from JSON rows and checks three things: what a sheet writes to its
 * stored form, what reading that form back changes, and which rows the parser refuses. The
 * stored-form tests change one sheet, convert it to JSON and read that into a second, freshly
 * parsed sheet, so whatever the stored form lacks has to come from the parsed rows. The refusal
 * test places a bad row after a good one and checks the position and column the error reports.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "numbers/data_sheet_json.h"
#include "numbers/errors.h"
#include "numbers/sheet_loader.h"
#include "progression/progression_sheets.h"

namespace pixling {
namespace {

nlohmann::json Document(const char* name, nlohmann::json rows) {
    return {{"SheetName", name}, {"WorksheetName", "Sheet1"}, {"rows", std::move(rows)}};
}

// The three rows are identical, so only their position can tell a test which one a stored flag
// reached.
std::shared_ptr<TutorialSheet> Tutorials() {
    nlohmann::json row = {{"name", "TutorialPower"},     {"isshown", false},
                          {"title", "TutorialTitleNew"}, {"tutorialparamenum", 0},
                          {"buttonname", "ButtonPower"}, {"unlockphase", 5},
                          {"image", "Icon/ability1"}};
    return ParseSheet<TutorialSheet>(Document("TutorialSheet", {row, row, row}), "Tutorial");
}

std::shared_ptr<AchieveSheet> Achievements() {
    nlohmann::json row = {{"id", 0},    {"level", 1},   {"name", "a"},  {"expl", ""},
                          {"goal", 10}, {"goalgap", 5}, {"reward", 50}, {"max", 4}};
    return ParseSheet<AchieveSheet>(Document("AchieveSheet", {row, row}), "Achieve");
}

TEST(ProgressionStoredForm, TutorialsKeepOnlyTheShownFlag) {
    auto saved = Tutorials();
    (*saved)[2].SetIsshown(true);
    const nlohmann::json stored = *saved;
    EXPECT_EQ(stored["rows"],
              nlohmann::json({{{"isshown", false}}, {{"isshown", false}}, {{"isshown", true}}}));
    auto live = Tutorials();
    // The address is taken before loading: reading the stored form must update the existing rows
    // in place, or pointers already held to a row would go stale.
    const TutorialSheetData* held = &(*live)[2];
    stored.get_to(*live);
    EXPECT_EQ(&(*live)[2], held);
    EXPECT_TRUE(held->Isshown());
    EXPECT_FALSE((*live)[0].Isshown());
    // The stored rows carry no unlockphase, so the 5 can only be the parsed value left untouched.
    EXPECT_EQ(held->Unlockphase(), 5);
}

TEST(ProgressionStoredForm, AchievementsKeepTheLevel) {
    auto saved = Achievements();
    (*saved)[1].LevelUp();
    (*saved)[1].LevelUp();
    const nlohmann::json stored = *saved;
    EXPECT_EQ(stored["rows"][1], nlohmann::json({{"level", 3}}));
    auto live = Achievements();
    stored.get_to(*live);
    EXPECT_EQ((*live)[1].Level(), 3);
    // The goal is worked out from the restored level: 10 + (3 - 1) * 5 = 20.
    EXPECT_EQ((*live)[1].GoalCalculated(), 20);
    // A level below 1 would give a goal below the first one: refused, nothing changed.
    const nlohmann::json broken = {{"rows", {{{"level", 2}}, {{"level", 0}}}}};
    EXPECT_THROW(broken.get_to(*live), FormatError);
    // Row 0's stored level 2 is valid and comes before the bad one, so a level still at 1 shows
    // that no row is written when a later one fails.
    EXPECT_EQ((*live)[0].Level(), 1);
}

TEST(AchieveSheetData, GoalRisesByTheGapUpToMax) {
    auto sheet = Achievements();
    AchieveSheetData& row = (*sheet)[0];
    int goals[3] = {};
    for (int& goal : goals) {
        // Read before levelling up, so the goals belong to levels 1, 2 and 3; the loop leaves the
        // row at level 4, equal to its max.
        goal = row.GoalCalculated();
        row.LevelUp();
    }
    EXPECT_EQ(goals[0], 10);
    EXPECT_EQ(goals[1], 15);
    EXPECT_EQ(goals[2], 20);
    EXPECT_TRUE(row.IsComplete());
}

TEST(ProgressionSheets, RowRulesRefuseWhatTheScreensCannotUse) {
    struct Case {
        nlohmann::json row;
        const char* column;
    };
    const nlohmann::json tutorial = {
        {"name", "T"},       {"isshown", false}, {"title", "TT"},    {"tutorialparamenum", 2},
        {"buttonname", "B"}, {"unlockphase", 0}, {"image", "Icon/x"}};
    nlohmann::json unreachable = tutorial;
    // A phase of 1 is refused although 0 passes here and 5 passes in Tutorials(), so the rule is
    // not a plain minimum.
    unreachable["unlockphase"] = 1;
    nlohmann::json unknownKind = tutorial;
    unknownKind["tutorialparamenum"] = 4;
    nlohmann::json noImage = tutorial;
    noImage["image"] = "";
    nlohmann::json outside = tutorial;
    outside["image"] = "../../secret";
    for (const Case& c : {Case{unreachable, "unlockphase"}, Case{unknownKind, "tutorialparamenum"},
                          Case{noImage, "image"}, Case{outside, "image"}}) {
        try {
            ParseSheet<TutorialSheet>(Document("TutorialSheet", {tutorial, c.row}), "Tutorial");
            ADD_FAILURE() << c.row.dump();
        } catch (const SheetLoadError& error) {
            // Rows count from 0: the good row is 0 and the bad one 1.
            EXPECT_EQ(error.Row(), 1);
            EXPECT_EQ(error.Column(), c.column);
        }
    }
    nlohmann::json gotcha = {{"id", 0}, {"weight", 1}, {"rankweight", {1, 1, 1, 1, 1}}};
    EXPECT_THROW(ParseSheet<GotchaSheet>(Document("GotchaSheet", {gotcha}), "Gotcha"),
                 SheetLoadError);
}

}  // namespace
}  // namespace pixling
