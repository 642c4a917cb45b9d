#pragma once
// Every key of the save store, with the form its value is stored in and who owns it: the one
// list that export, import and their checks go by.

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

struct SaveKey {
    const char* name;
    StoredForm form;
    const char* owner;  // the manager or part that writes it
};

const std::vector<SaveKey>& AllSaveKeys();
const SaveKey* FindSaveKey(std::string_view name);

// Lists written together, entry i of each for the same row: they must have one length.
const std::vector<std::vector<const char*>>& ParallelSaveLists();

// Why `value` is not a valid stored value of `key`, or nullopt when it is. The sheet form is
// checked for its shape; its rows are checked by the caller, who knows the sheet.
std::optional<std::string> CheckStoredValue(const SaveKey& key, const nlohmann::json& value);

}  // namespace pixling
