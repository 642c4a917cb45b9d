/*
 * Holds the table of stored keys and judges whether a JSON value fits the form its key is stored
 * in. A caller looks a name up with FindSaveKey and passes the row it gets, with the value, to
 * CheckStoredValue, which switches on the form and hands over to small checkers. These share one
 * convention: nullopt means the value fits, a text says what is wrong. The tables are built on
 * first use and are read-only from then on, so pointers and references to their rows stay good
 * while the program runs.
 */
#include "services/save_keys.h"

#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "economy/character_data.h"
#include "numbers/value_assets.h"

namespace pixling {
namespace {

// Longer than any sheet of the game will be; a longer list was not made by it.
constexpr size_t kMaxList = 4096;

// The unsigned case is asked first because is_number_integer is also true for unsigned numbers,
// and get<int64_t> would wrap a huge one: 18446744073709551615 would become -1 and pass. A number
// written with a fraction, even 1.0, is held as a float and fails both questions.
bool IsInt32(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return std::in_range<int32_t>(v.get<uint64_t>());
    if (v.is_number_integer()) return std::in_range<int32_t>(v.get<int64_t>());
    return false;
}

// Runs `element` on the entries in order and stops at the first that fails, giving a text such as
// "entry 3: expected true or false, got 7". An empty list passes. The length is settled before an
// entry is looked at: 4096 entries are allowed, 4097 are not.
template <class Element>
std::optional<std::string> CheckList(const nlohmann::json& v, Element element, const char* what) {
    if (!v.is_array()) return std::string("expected a list of ") + what;
    if (v.size() > kMaxList) return "the list has " + std::to_string(v.size()) + " entries";
    for (size_t i = 0; i < v.size(); ++i) {
        if (auto problem = element(v[i])) return "entry " + std::to_string(i) + ": " + *problem;
    }
    return std::nullopt;
}

std::optional<std::string> Int(const nlohmann::json& v) {
    if (IsInt32(v)) return std::nullopt;
    return "expected a whole number of 32 bits, got " + v.dump();
}

std::optional<std::string> Bool(const nlohmann::json& v) {
    if (v.is_boolean()) return std::nullopt;
    return "expected true or false, got " + v.dump();
}

// Reads the value into a fresh object of type T; its reader names the field at fault.
template <class T>
std::optional<std::string> ReadsAs(const nlohmann::json& v) {
    // The readers report a fault by throwing, and the throw ends here as a plain text. The trial
    // object is dropped either way, so no live data changes.
    try {
        T trial;
        from_json(v, trial);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

std::optional<std::string> IntAsset(const nlohmann::json& v) {
    // The key is asked for first because operator[] on a const JSON object must not be given a
    // missing key. Further fields in the record are ignored.
    if (!v.is_object() || !v.contains("value")) return "expected a record with \"value\"";
    return Int(v["value"]);
}

}  // namespace

const std::vector<SaveKey>& AllSaveKeys() {
    using F = StoredForm;
    // The names must equal, letter for letter, the strings the owners pass to the store, and the
    // form must match the type they write: a vector of bool is a BoolList. A key without a row
    // here is unknown to FindSaveKey.
    static const std::vector<SaveKey> keys = {
        {"pixel", F::BigNumber, "SaveManager"},
        {"whitePixel", F::BigNumber, "SaveManager"},
        {"crystal", F::BigNumber, "SaveManager"},
        {"achieveSheet", F::IntList, "SaveManager"},
        {"achieveParams", F::IntAssetList, "SaveManager"},
        {"tutorialCleared", F::BoolList, "SaveManager"},
        {"abilitySheet", F::IntList, "SaveManager"},
        {"skillLevel", F::IntList, "SaveManager"},
        {"skillLastUsed", F::IntList, "SaveManager"},
        {"skillLastEnded", F::IntList, "SaveManager"},
        {"skillIsOn", F::BoolList, "SaveManager"},
        {"objectInfoSheet", F::Sheet, "SaveManager"},
        {"objectLevel", F::IntList, "SaveManager"},
        {"objectLastUsed", F::IntList, "SaveManager"},
        {"objectLastEnded", F::IntList, "SaveManager"},
        {"objectIsOn", F::BoolList, "SaveManager"},
        {"relicSheet", F::IntList, "SaveManager"},
        {"lastCooked", F::IntAsset, "SaveManager"},
        {"unidentifiedRelics", F::IntList, "SaveManager"},
        {"cookStarted", F::Int, "SaveManager"},
        {"currentWave", F::IntAsset, "SaveManager"},
        {"bossLevel", F::IntAsset, "SaveManager"},
        {"characterData", F::Character, "SaveManager"},
        {"opened", F::BoolList, "SaveManager"},
        {"collected", F::IntListAsset, "SaveManager"},
        {"timer", F::TimerAsset, "SaveManager"},
        {"timeScale", F::IntAsset, "SaveManager"},
        {"lastChanged", F::IntAsset, "SaveManager"},
        {"lastBacked", F::IntAsset, "SaveManager"},
        {"lastADShownTimes", F::IntListAsset, "SaveManager"},
        {"totalTimer", F::Int, "SaveManager"},
        {"lastExit", F::Int, "SaveManager"},
        {"ErrorReward1", F::Bool, "SaveManager"},
        {"itemIndate", F::Text, "cloud save"},
        {"stageIndate", F::Text, "cloud save"},
        {"characterIndate", F::Text, "cloud save"},
        {"itemVersion", F::Int, "cloud save"},
        {"stageVersion", F::Int, "cloud save"},
        {"characterVersion", F::Int, "cloud save"},
        {"pendingWaveScore", F::Int, "AchievementManager"},
        {"control", F::Int, "control switch"},
        {"push", F::Bool, "push switch"},
        {"language", F::Int, "TextManager"},
        {"bgm", F::Float, "SoundManager"},
        {"effect", F::Float, "SoundManager"},
        {"firstTutorial", F::Bool, "first-drag tutorial"},
        {"tutorialComplete", F::Bool, "TutorialManager"},
        {"testTimer", F::Int, "TimeTester"},
        {"bossKey", F::BigNumber, "boss hunt"},
    };
    return keys;
}

const SaveKey* FindSaveKey(std::string_view name) {
    for (const SaveKey& key : AllSaveKeys()) {
        // Compares the characters, not the pointers, since one side is a string_view. The match is
        // exact: "Pixel" does not find "pixel".
        if (name == key.name) return &key;
    }
    return nullptr;
}

const std::vector<std::vector<const char*>>& ParallelSaveLists() {
    static const std::vector<std::vector<const char*>> groups = {
        {"skillLevel", "skillLastUsed", "skillLastEnded", "skillIsOn"},
        {"objectLevel", "objectLastUsed", "objectLastEnded", "objectIsOn"},
    };
    return groups;
}

std::optional<std::string> CheckStoredValue(const SaveKey& key, const nlohmann::json& v) {
    switch (key.form) {
        case StoredForm::Int:
            return Int(v);
        case StoredForm::Bool:
            return Bool(v);
        case StoredForm::Float:
            // Whole numbers pass too, so 1 is as good as 1.0. is_number stands first because
            // get<double> throws on other kinds. The last test catches what a double can hold but
            // a float cannot, such as 1e39, and abs makes it cover -1e39 as well.
            if (v.is_number() && std::isfinite(v.get<double>()) &&
                std::abs(v.get<double>()) <= std::numeric_limits<float>::max()) {
                return std::nullopt;
            }
            return "expected a finite number, got " + v.dump();
        case StoredForm::Text:
            if (v.is_string()) return std::nullopt;
            return "expected a text, got " + v.dump();
        case StoredForm::IntList:
            return CheckList(v, Int, "whole numbers");
        case StoredForm::BoolList:
            return CheckList(v, Bool, "true/false values");
        case StoredForm::BigNumber:
            return ReadsAs<BigIntegerVariable>(v);
        case StoredForm::IntAsset:
            return IntAsset(v);
        case StoredForm::IntAssetList:
            return CheckList(v, IntAsset, "counters");
        case StoredForm::IntListAsset:
            if (!v.is_object() || !v.contains("list")) return "expected a record with \"list\"";
            return CheckList(v["list"], Int, "whole numbers");
        case StoredForm::TimerAsset:
            if (!v.is_object() || !v.contains("currentTime")) {
                return "expected a record with \"currentTime\"";
            }
            return Int(v["currentTime"]);
        case StoredForm::Character:
            return ReadsAs<CharacterData>(v);
        case StoredForm::Sheet:
            if (!v.is_object() || !v.contains("rows") || !v["rows"].is_array()) {
                return "expected a sheet record with a list \"rows\"";
            }
            if (v["rows"].size() > kMaxList) return "the sheet has too many rows";
            return std::nullopt;
    }
    // No named form gets here, since each case above returns. Leaving out a default lets the
    // compiler warn about a form that was added without a case.
    return std::nullopt;
}

}  // namespace pixling
