#pragma once
// Every key of the save store, with the form its value is stored in and who owns it: the one
// list that export, import and their checks go by.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pixling {

enum class StoredForm {
    Int,           // a whole number (32 bits)
    Bool,          // true or false
    Float,         // a finite number
    Text,          // a text
    IntList,       // a list of whole numbers
    BoolList,      // a list of true/false
    BigNumber,     // a big-number asset {"sValue", "value"}
    IntAsset,      // an IntegerVariable {"value"}
    IntAssetList,  // a list of IntegerVariable
    IntListAsset,  // an IntegerList {"list"}
    TimerAsset,    // a Timer {"currentTime"}
    Character,     // the character data {"id", "visualId", "pallette", "expLevel", "visualFlag"}
    Sheet,         // a whole data sheet {"SheetName", "WorksheetName", "rows"}
};

// No whole number of the key is refused for its size.
inline constexpr int64_t kAnyNumber = INT64_MIN;

struct SaveKey {
    const char* name;
    StoredForm form;
    const char* owner;  // the manager or part that writes it
    // The smallest whole number the game writes under it (levels, counters and clock stamps are
    // never negative); big numbers are checked against it too.
    int64_t least = kAnyNumber;
};

const std::vector<SaveKey>& AllSaveKeys();
const SaveKey* FindSaveKey(std::string_view name);

// Lists written together, entry i of each for the same row: they must have one length.
const std::vector<std::vector<const char*>>& ParallelSaveLists();

// Why `value` is not a valid stored value of `key`, or nullopt when it is: its form, its size
// and the least value of its numbers. The sheet form is checked for its shape; its rows, and
// whatever depends on the content (a form beyond the last evolution), are checked by the
// caller, who knows the content.
std::optional<std::string> CheckStoredValue(const SaveKey& key, const nlohmann::json& value);

}  // namespace pixling
