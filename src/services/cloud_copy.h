#pragma once
// The cloud copy of the progress as the backend keeps it: three rows, "item", "stage" and
// "character", and their read-back form, in which every column is an object with one type tag
// ("N" a number as text, "S" a text, "L" a list of tagged values, "BOOL" a boolean).
//
// A read-back row set is checked completely before anything is applied: a copy with a missing
// column, a wrong tag or a number out of range is refused whole, so the local save never takes
// half a copy.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pixling {

struct CloudCopy {
    // item
    std::string pixel, whitePixel, crystal;
    std::vector<int32_t> achieveSheet, achieveParams;
    std::vector<bool> tutorialCleared;
    std::vector<int32_t> abilitySheet, skillSheet, objectInfoSheet, relicSheet;
    int32_t lastCooked = 0;
    std::vector<int32_t> unidentifiedRelics;
    int32_t cookStarted = -10;
    // stage
    int32_t currentWave = 0, bossLevel = 0;
    // character
    int32_t characterId = 0, characterViusalFlag = 0, characterVisualId = 0, characterExpLevel = 0;
    std::vector<bool> opened;
    std::vector<int32_t> collected;

    nlohmann::json ItemColumns() const;
    nlohmann::json StageColumns() const;
    nlohmann::json CharacterColumns() const;
};

// Where a row lives at the backend and which version of it was read.
struct CloudRowId {
    std::string inDate;
    int64_t version = 0;
    // When the backend last wrote the row (seconds since 1970, UTC); older backends do not say.
    std::optional<int64_t> savedAt;
};

// Reads row 0 of each table's rows (the "rows" arrays of the read answers). nullopt when the
// copy is sound; otherwise what is wrong, naming the column.
std::optional<std::string> ReadCloudCopy(const nlohmann::json& itemRows,
                                         const nlohmann::json& stageRows,
                                         const nlohmann::json& characterRows, CloudCopy& out,
                                         CloudRowId ids[3]);

// What the player compares before choosing between two copies.
struct CopySummary {
    int32_t form = 1;  // as a player counts: the first form is form 1, the first wave wave 1
    int32_t wave = 1;
    std::string pixels;    // short format
    std::string crystals;  // short format
    std::string saved;     // when it was saved, as the player reads it
};

struct CloudChoice {
    // false: a cloud load is about to replace the local save; true: a cloud save found the
    // rows changed by another device.
    bool conflict = false;
    CopySummary local, cloud;
    // The player chose the action (load the cloud copy; overwrite the cloud copy).
    std::function<void()> yes;
    // The player declined it; may be none.
    std::function<void()> no;
};

CopySummary Summarise(const CloudCopy& copy, std::string saved);
// When the copy of these rows was saved: the latest of the rows' save times.
std::optional<int64_t> CloudSavedAt(const CloudRowId ids[3]);
// The question with both copies side by side, in the player's language.
std::string CloudChoiceText(const CloudChoice& choice);

// The three tables, in the order they are written.
inline constexpr const char* kCloudTables[3] = {"item", "stage", "character"};
inline constexpr const char* kIndateKeys[3] = {"itemIndate", "stageIndate", "characterIndate"};
inline constexpr const char* kVersionKeys[3] = {"itemVersion", "stageVersion", "characterVersion"};

}  // namespace pixling
