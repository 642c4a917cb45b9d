// The read-back form of the cloud rows: every tag read as the game relies on, and a copy with
// any fault refused whole, naming the column, before anything is applied.

#include <gtest/gtest.h>

#include "services/cloud_copy.h"

namespace pixling {
namespace {

using nlohmann::json;

// The backend's read-back of a column value.
json Tagged(const json& v) {
    // Wraps a value in an object whose single key is its type tag. Numbers travel as text and
    // booleans as they are: 42 becomes {"N": "42"}, true becomes {"BOOL": true}, and [1, 2]
    // becomes {"L": [{"N": "1"}, {"N": "2"}]}. Whatever is not a boolean, integer or string is
    // walked as a list, so columns must hold just these kinds.
    if (v.is_boolean()) return {{"BOOL", v}};
    if (v.is_number_integer()) return {{"N", v.dump()}};
    if (v.is_string()) return {{"S", v}};
    json list = json::array();
    for (const json& e : v) list.push_back(Tagged(e));
    return {{"L", list}};
}

// Builds a table's answer with exactly one row. The row id and version are set after the columns,
// so they would win over a column of the same name; the version is number text, so 3 is stored as
// "3".
json Rows(const json& columns, const std::string& id, int version) {
    json row = json::object();
    for (const auto& [name, value] : columns.items()) row[name] = Tagged(value);
    row["inDate"] = {{"S", id}};
    row["version"] = {{"N", std::to_string(version)}};
    return json::array({row});
}

// A copy that must read without fault. The pixel amount has 20 digits and is larger than an
// unsigned 64-bit integer can hold, so it survives only as text. The negative cookStarted shows
// that a number column may be below zero, while a negative crystal is refused further down.
CloudCopy Sample() {
    CloudCopy c;
    c.pixel = "98765432109876543210";
    c.whitePixel = "3";
    c.crystal = "4000";
    c.achieveSheet = {1, 2};
    c.achieveParams = {5, 0, 7};
    c.tutorialCleared = {true, false};
    c.abilitySheet = {3};
    c.skillSheet = {1, 0};
    c.objectInfoSheet = {0, 4};
    c.relicSheet = {2};
    c.lastCooked = 99;
    c.unidentifiedRelics = {1, 3};
    c.cookStarted = -10;
    c.currentWave = 42;
    c.bossLevel = 2;
    c.characterId = 6;
    c.characterViusalFlag = 4;
    c.characterVisualId = 6;
    c.characterExpLevel = 12;
    c.opened = {true, false, true};
    c.collected = {0, 4, 6};
    return c;
}

TEST(CloudCopyTest, EveryColumnComesBackThroughItsTag) {
    // The copy is turned into columns, tagged, read back and turned into columns again, so a field
    // lost or swapped on the way shows as a difference between the two sets.
    const CloudCopy sent = Sample();
    CloudCopy read;
    CloudRowId ids[3];
    ASSERT_EQ(ReadCloudCopy(Rows(sent.ItemColumns(), "i", 3), Rows(sent.StageColumns(), "s", 4),
                            Rows(sent.CharacterColumns(), "c", 5), read, ids),
              std::nullopt);
    EXPECT_EQ(read.ItemColumns(), sent.ItemColumns());
    EXPECT_EQ(read.StageColumns(), sent.StageColumns());
    EXPECT_EQ(read.CharacterColumns(), sent.CharacterColumns());
    // The ids follow the order of the arguments: 0 is the item row, 1 the stage row, 2 the
    // character row.
    EXPECT_EQ(ids[0].inDate, "i");
    EXPECT_EQ(ids[2].version, 5);
}

// The save time is only shown: rows of an older backend have none, and one that does not read
// leaves the copy usable; the copy's time is the latest of its rows.
TEST(CloudCopyTest, TheSaveTimeIsReadWhenThereAndNeverRefusesTheCopy) {
    const CloudCopy sent = Sample();
    // Takes the rows by value, so adding a save time leaves the caller's rows, such as the shared
    // stage row below, unchanged.
    auto withSaved = [](json rows, json saved) {
        rows[0]["savedAt"] = std::move(saved);
        return rows;
    };
    struct Case {
        json item, stage;
        std::optional<int64_t> copySaved;
    };
    const json none = Rows(sent.StageColumns(), "s", 1);
    // In the second case the item row was saved at 06:05:00 and the stage row one second later, so
    // the copy's time is the stage's, 1798178701. Text that is no time and a value under the wrong
    // tag both count as no time, and the read still reports no fault.
    for (const Case& c : {
             Case{Rows(sent.ItemColumns(), "i", 1), none, std::nullopt},
             Case{withSaved(Rows(sent.ItemColumns(), "i", 1), {{"S", "2026-12-25T06:05:00.000Z"}}),
                  withSaved(none, {{"S", "2026-12-25T06:05:01.000Z"}}), 1798178701},
             Case{withSaved(Rows(sent.ItemColumns(), "i", 1), {{"S", "yesterday"}}), none,
                  std::nullopt},
             Case{withSaved(Rows(sent.ItemColumns(), "i", 1), {{"N", "5"}}), none, std::nullopt},
         }) {
        CloudCopy read;
        CloudRowId ids[3];
        ASSERT_EQ(ReadCloudCopy(c.item, c.stage, Rows(sent.CharacterColumns(), "c", 1), read, ids),
                  std::nullopt)
            << c.item[0]["savedAt"];
        EXPECT_EQ(CloudSavedAt(ids), c.copySaved) << c.item[0]["savedAt"];
    }
}

TEST(CloudCopyTest, ABooleanMayComeAsItsText) {
    const CloudCopy sent = Sample();
    json character = Rows(sent.CharacterColumns(), "c", 1);
    // The second flag is false in the sample, so the expected three trues can only come from
    // reading the text.
    character[0]["opened"]["L"][1] = {{"BOOL", "true"}};
    CloudCopy read;
    CloudRowId ids[3];
    ASSERT_EQ(ReadCloudCopy(Rows(sent.ItemColumns(), "i", 1), Rows(sent.StageColumns(), "s", 1),
                            character, read, ids),
              std::nullopt);
    EXPECT_EQ(read.opened, (std::vector<bool>{true, true, true}));
}

TEST(CloudCopyTest, AFaultyCopyIsRefusedWholeNamingTheColumn) {
    // The table number picks the row to damage: 0 item, 1 stage, 2 character. The last field is
    // the text the fault must contain.
    struct Case {
        const char* name;
        int table;
        const char* column;
        json value;  // null: the column is removed
        const char* named;
    };
    // Each case damages one column of an otherwise good copy. 4294967296 is 2 to the power of 32,
    // one more than the largest unsigned 32-bit number. In the two-tag case the N alone would read
    // well, so it is the extra tag that must cause the refusal.
    const Case cases[] = {
        {"missing column", 0, "crystal", nullptr, "crystal"},
        {"text where a number is", 1, "currentWave", {{"S", "42"}}, "currentWave"},
        {"number text with letters", 1, "bossLevel", {{"N", "2x"}}, "bossLevel"},
        {"beyond 32 bits", 2, "characterId", {{"N", "4294967296"}}, "characterId"},
        {"not decimal digits", 0, "pixel", {{"S", "1e999"}}, "pixel"},
        {"negative amount", 0, "crystal", {{"S", "-5"}}, "crystal"},
        {"list element of another tag", 0, "abilitySheet", {{"L", {{{"S", "1"}}}}}, "abilitySheet"},
        {"boolean of no kind", 2, "opened", {{"L", {{{"BOOL", "maybe"}}}}}, "opened"},
        {"list that is no list", 2, "collected", {{"L", 3}}, "collected"},
        {"two tags", 1, "currentWave", {{"N", "1"}, {"S", "1"}}, "currentWave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CloudCopy sent = Sample();
        json rows[3] = {Rows(sent.ItemColumns(), "i", 1), Rows(sent.StageColumns(), "s", 1),
                        Rows(sent.CharacterColumns(), "c", 1)};
        if (c.value.is_null()) {
            rows[c.table][0].erase(c.column);
        } else {
            rows[c.table][0][c.column] = c.value;
        }
        // The rows carry wave 42 and the target holds -1, so a stage applied before a fault in the
        // character row was noticed would show as 42.
        CloudCopy read = Sample();
        read.currentWave = -1;  // untouched by a refusal
        CloudRowId ids[3];
        const auto fault = ReadCloudCopy(rows[0], rows[1], rows[2], read, ids);
        ASSERT_TRUE(fault.has_value());
        EXPECT_NE(fault->find(c.named), std::string::npos) << *fault;
        EXPECT_EQ(read.currentWave, -1);
    }
}

TEST(CloudCopyTest, ATableWithoutRowsIsNamed) {
    const CloudCopy sent = Sample();
    CloudCopy read;
    CloudRowId ids[3];
    // The stage table is an empty list here, so there is no column to blame and the fault has to
    // name the table.
    const auto fault = ReadCloudCopy(Rows(sent.ItemColumns(), "i", 1), json::array(),
                                     Rows(sent.CharacterColumns(), "c", 1), read, ids);
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find("stage"), std::string::npos);
}

}  // namespace
}  // namespace pixling
