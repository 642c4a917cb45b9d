/*
 * Holds a table of the save keys, with form, owner and lower bound, and checks a JSON value
 * against its entry. CheckStoredValue picks a checker by the key's form. The small checkers
 * combine: a list check takes an element check, and a record check unwraps one field and passes it
 * on. Each gives nullopt for a good value or a text saying what is wrong, and an outer checker may
 * put the place in front of it.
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

// A value as the message shows it: short, and readable whatever bytes its texts hold.
std::string Shown(const nlohmann::json& v) {
    constexpr size_t kShown = 60;
    // The replace handler puts a substitute character where bytes are not valid UTF-8; the default
    // handler would throw instead. A dump of 200 bytes comes out as 63, the first 60 and three
    // dots.
    std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kShown) text.replace(kShown, std::string::npos, "...");
    return text;
}

bool IsInt32(const nlohmann::json& v) {
    // Unsigned is tested first because is_number_integer is true for unsigned values too, and one
    // of 2^63 or more would change its value when read as int64_t. 2147483647 passes, 2147483648
    // does not, and 3.0 is refused as a floating-point number.
    if (v.is_number_unsigned()) return std::in_range<int32_t>(v.get<uint64_t>());
    if (v.is_number_integer()) return std::in_range<int32_t>(v.get<int64_t>());
    return false;
}

// Runs element on the entries in order and stops at the first problem, so the message names one
// entry. With a least value of 0, the list [3, -1] gives "entry 1: -1 is below 0". An empty list
// passes, and the length is tested before any entry is looked at.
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
    return "expected a whole number of 32 bits, got " + Shown(v);
}

// A whole number of 32 bits, `least` or more.
auto IntFrom(int64_t least) {
    return [least](const nlohmann::json& v) -> std::optional<std::string> {
        // Int goes first so that the read below meets only whole numbers that fit. With kAnyNumber
        // as least, nothing is below the bound and this is the same check as Int.
        if (auto problem = Int(v)) return problem;
        if (v.get<int64_t>() >= least) return std::nullopt;
        return Shown(v) + " is below " + std::to_string(least);
    };
}

std::optional<std::string> Bool(const nlohmann::json& v) {
    if (v.is_boolean()) return std::nullopt;
    return "expected true or false, got " + Shown(v);
}

// Reads the value into a fresh object of type T; its reader names the field at fault.
template <class T>
std::optional<std::string> ReadsAs(const nlohmann::json& v) {
    // The object is thrown away; only whether the reader throws counts, and its exception text
    // becomes the problem.
    try {
        T trial;
        from_json(v, trial);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

auto IntAssetFrom(int64_t least) {
    return [least](const nlohmann::json& v) -> std::optional<std::string> {
        // Presence must be settled before the value is taken: operator[] on a const JSON object
        // may not be used with a missing key.
        if (!v.is_object() || !v.contains("value")) return "expected a record with \"value\"";
        return IntFrom(least)(v["value"]);
    };
}

std::optional<std::string> BigNumberFrom(const nlohmann::json& v, int64_t least) {
    // The trial read catches a bad record, so the second read below, outside any try, gets only a
    // value that has already been read once without an exception.
    if (auto problem = ReadsAs<BigIntegerVariable>(v)) return problem;
    BigIntegerVariable read;
    from_json(v, read);
    // A top word of 2^31 or more without a sign word above it reads as a negative amount.
    if (least != kAnyNumber && read.Value() < BigInteger(least)) {
        return "the amount " + read.Value().ToString() + " is below " + std::to_string(least);
    }
    return std::nullopt;
}

}  // namespace

const std::vector<SaveKey>& AllSaveKeys() {
    using F = StoredForm;
    // Built at the first call and kept until the program ends, so pointers from FindSaveKey stay
    // valid. An entry without a fourth value has kAnyNumber as its least.
    static const std::vector<SaveKey> keys = {
        {"pixel", F::BigNumber, "SaveManager", 0},
        {"whitePixel", F::BigNumber, "SaveManager", 0},
        {"crystal", F::BigNumber, "SaveManager", 0},
        {"achieveSheet", F::IntList, "SaveManager", 0},
        {"achieveParams", F::IntAssetList, "SaveManager", 0},
        {"tutorialCleared", F::BoolList, "SaveManager"},
        {"abilitySheet", F::IntList, "SaveManager", 0},
        {"skillLevel", F::IntList, "SaveManager", 0},
        {"skillLastUsed", F::IntList, "SaveManager", 0},
        {"skillLastEnded", F::IntList, "SaveManager", 0},
        {"skillIsOn", F::BoolList, "SaveManager"},
        {"objectInfoSheet", F::Sheet, "SaveManager"},
        {"objectLevel", F::IntList, "SaveManager", 0},
        {"objectLastUsed", F::IntList, "SaveManager", 0},
        {"objectLastEnded", F::IntList, "SaveManager", 0},
        {"objectIsOn", F::BoolList, "SaveManager"},
        {"relicSheet", F::IntList, "SaveManager", 0},
        {"lastCooked", F::IntAsset, "SaveManager", 0},
        {"unidentifiedRelics", F::IntList, "SaveManager", 0},
        // A stamp, or -10 for an identifier that holds no relic.
        {"cookStarted", F::Int, "SaveManager", -10},
        {"currentWave", F::IntAsset, "SaveManager", 0},
        {"bossLevel", F::IntAsset, "SaveManager", 0},
        {"characterData", F::Character, "SaveManager", 0},
        {"opened", F::BoolList, "SaveManager"},
        {"collected", F::IntListAsset, "SaveManager", 0},
        {"timer", F::TimerAsset, "SaveManager", 0},
        {"timeScale", F::IntAsset, "SaveManager", 1},
        {"lastChanged", F::IntAsset, "SaveManager", 0},
        {"lastBacked", F::IntAsset, "SaveManager", 0},
        {"lastADShownTimes", F::IntListAsset, "SaveManager", 0},
        {"totalTimer", F::Int, "SaveManager", 0},
        {"lastExit", F::Int, "SaveManager", 0},
        {"ErrorReward1", F::Bool, "SaveManager"},
        {"itemIndate", F::Text, "cloud save"},
        {"stageIndate", F::Text, "cloud save"},
        {"characterIndate", F::Text, "cloud save"},
        {"itemVersion", F::Int, "cloud save", 0},
        {"stageVersion", F::Int, "cloud save", 0},
        {"characterVersion", F::Int, "cloud save", 0},
        {"pendingWaveScore", F::Int, "AchievementManager", 0},
        {"control", F::Int, "control switch"},
        {"push", F::Bool, "push switch"},
        {"language", F::Int, "TextManager", 0},
        {"bgm", F::Float, "SoundManager"},
        {"effect", F::Float, "SoundManager"},
        {"firstTutorial", F::Bool, "first-drag tutorial"},
        {"tutorialComplete", F::Bool, "TutorialManager"},
        {"testTimer", F::Int, "TimeTester", 0},
        {"bossKey", F::BigNumber, "boss hunt", 0},
    };
    return keys;
}

const SaveKey* FindSaveKey(std::string_view name) {
    for (const SaveKey& key : AllSaveKeys()) {
        // Compares the characters, not the pointers, and must match exactly, case included. An
        // unknown name gives nullptr, which the caller has to test for.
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
    const int64_t least = key.least;
    switch (key.form) {
        case StoredForm::Int:
            // The bound in the table is -10, but the values between it and 0 are not allowed: -10
            // passes here, -5 is refused by the line below, and 0 or more passes.
            if (key.name == std::string_view("cookStarted") && v == -10) return std::nullopt;
            return IntFrom(key.name == std::string_view("cookStarted") ? 0 : least)(v);
        case StoredForm::Bool:
            return Bool(v);
        case StoredForm::Float:
            // Whole numbers are accepted as well, so a stored 1 is fine. The last test keeps out
            // numbers that are finite as a double but too large for a float, such as 1e39.
            if (v.is_number() && std::isfinite(v.get<double>()) &&
                std::abs(v.get<double>()) <= std::numeric_limits<float>::max()) {
                return std::nullopt;
            }
            return "expected a finite number, got " + Shown(v);
        case StoredForm::Text:
            if (v.is_string()) return std::nullopt;
            return "expected a text, got " + Shown(v);
        case StoredForm::IntList:
            return CheckList(v, IntFrom(least), "whole numbers");
        case StoredForm::BoolList:
            return CheckList(v, Bool, "true/false values");
        case StoredForm::BigNumber:
            return BigNumberFrom(v, least);
        case StoredForm::IntAsset:
            return IntAssetFrom(least)(v);
        case StoredForm::IntAssetList:
            // Problems nest here: a record without its field in third place is reported as "entry
            // 2: expected a record with "value"".
            return CheckList(v, IntAssetFrom(least), "counters");
        case StoredForm::IntListAsset:
            if (!v.is_object() || !v.contains("list")) return "expected a record with \"list\"";
            return CheckList(v["list"], IntFrom(least), "whole numbers");
        case StoredForm::TimerAsset:
            if (!v.is_object() || !v.contains("currentTime")) {
                return "expected a record with \"currentTime\"";
            }
            return IntFrom(least)(v["currentTime"]);
        case StoredForm::Character:
            if (auto problem = ReadsAs<CharacterData>(v)) return problem;
            // Only these three fields are held to the least value; the others are judged by the
            // character reader alone.
            for (const char* field : {"id", "visualId", "visualFlag"}) {
                if (auto problem = IntFrom(least)(v[field]))
                    return "\"" + std::string(field) + "\": " + *problem;
            }
            return std::nullopt;
        case StoredForm::Sheet:
            if (!v.is_object() || !v.contains("rows") || !v["rows"].is_array()) {
                return "expected a sheet record with a list \"rows\"";
            }
            // 4096 rows still pass and 4097 do not, the same limit as for the plain lists.
            if (v["rows"].size() > kMaxList) return "the sheet has too many rows";
            return std::nullopt;
    }
    // Reached only by a form outside the enum, since each named form returns above. A new form
    // needs its own case, or its values would pass unchecked.
    return std::nullopt;
}

}  // namespace pixling
