/*
 * Builds the function that decides whether the values of an imported save fit the game's content.
 * The evolution sheet is read once, when the function is made; afterwards each call gets one key
 * with its value and returns nullopt or a text naming the first problem. Keys it has no rule for
 * pass.
 */
#include "scenes/main/save_content_check.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "numbers/object_info_sheet.h"
#include "economy/evol_sheet.h"
#include "platform/core/content.h"

namespace pixling {
namespace {

// Why `value` is not a whole number from 0 to last, or nullopt.
std::optional<std::string> Within(const nlohmann::json& value, int64_t last, const char* what) {
    // The type test comes first because get would throw on a string. With last 9, 9 passes, while
    // 10, -1 and 3.0 are refused.
    if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= last) {
        return std::nullopt;
    }
    return value.dump() + " is not a " + what + " of this game (0 to " + std::to_string(last) + ")";
}

std::optional<std::string> CheckObjectRows(std::string_view key, const nlohmann::json& sheet) {
    // Must run first: the at("rows") below throws when the rows are absent.
    if (auto problem = CheckObjectInfoRows(key, sheet)) return problem;
    const nlohmann::json& rows = sheet.at("rows");
    for (size_t i = 0; i < rows.size(); ++i) {
        for (const char* stamp : {"lastused", "lastended"}) {
            const nlohmann::json& row = rows[i];
            if (!row.is_object() || !row.contains(stamp)) continue;
            const nlohmann::json& v = row[stamp];
            if (v.is_number_integer() && v.get<int64_t>() < 0) {
                return "rows[" + std::to_string(i) + "]." + stamp + ": " + v.dump() + " is below 0";
            }
        }
    }
    return std::nullopt;
}

}  // namespace

ContentCheck SaveContentCheck(engine::Content& content) {
    // Registers the sheets only if needed, but before Get asks for one.
    if (!content.HasLoader<Evol>()) RegisterEconomySheets(content);
    const Evol* evol = content.Get<Evol>(EvolData::kSheetPath);
    // Twelve rows give 11; a missing or empty sheet gives 0, so only form 0 is accepted.
    const int64_t lastForm =
        evol && !evol->dataArray.empty() ? static_cast<int64_t>(evol->dataArray.size()) - 1 : 0;
    // Captures the number by value, so the function stays usable after content is gone.
    return [lastForm](std::string_view key,
                      const nlohmann::json& value) -> std::optional<std::string> {
        if (key == "objectInfoSheet") return CheckObjectRows(key, value);
        if (key == "characterData") {
            for (const char* field : {"id", "visualId", "visualFlag"}) {
                // Indexing a const json needs the key to exist, so these fields must be present by
                // now.
                if (auto problem = Within(value[field], lastForm, "form")) {
                    return "\"" + std::string(field) + "\": " + *problem;
                }
            }
        }
        if (key == "collected") {
            const nlohmann::json& looks = value["list"];
            for (size_t i = 0; i < looks.size(); ++i) {
                if (auto problem = Within(looks[i], lastForm, "look")) {
                    return "entry " + std::to_string(i) + ": " + *problem;
                }
            }
        }
        return std::nullopt;
    };
}

}  // namespace pixling
