/*
 * Validates incoming column objects against one fixed list and turns stored rows into the tagged
 * form sent out. ValidateColumns looks up each member with FindColumn and tests its value with
 * Fits, stopping at the first failure. ReadBackRow does no such checks: it passes each stored
 * value through Tagged and adds the row's own columns. Nothing here changes state, so calls may
 * come in any order.
 */
#include "server/core/tables.h"

#include <array>
#include <limits>

#include "server/core/server_clock.h"

namespace backend {
namespace {

struct Column {
    std::string_view table;
    std::string_view name;
    ColumnKind kind;
};

constexpr std::array kColumns = {
    Column{"item", "pixel", ColumnKind::Text},
    Column{"item", "whitePixel", ColumnKind::Text},
    Column{"item", "crystal", ColumnKind::Text},
    Column{"item", "achieveSheet", ColumnKind::IntegerList},
    Column{"item", "achieveParams", ColumnKind::IntegerList},
    Column{"item", "tutorialCleared", ColumnKind::BoolList},
    Column{"item", "abilitySheet", ColumnKind::IntegerList},
    Column{"item", "skillSheet", ColumnKind::IntegerList},
    Column{"item", "objectInfoSheet", ColumnKind::IntegerList},
    Column{"item", "relicSheet", ColumnKind::IntegerList},
    Column{"item", "lastCooked", ColumnKind::Integer},
    Column{"item", "unidentifiedRelics", ColumnKind::IntegerList},
    Column{"item", "cookStarted", ColumnKind::Integer},
    Column{"stage", "currentWave", ColumnKind::Integer},
    Column{"stage", "bossLevel", ColumnKind::Integer},
    Column{"character", "characterId", ColumnKind::Integer},
    Column{"character", "characterViusalFlag", ColumnKind::Integer},
    Column{"character", "characterVisualId", ColumnKind::Integer},
    Column{"character", "characterExpLevel", ColumnKind::Integer},
    Column{"character", "opened", ColumnKind::BoolList},
    Column{"character", "collected", ColumnKind::IntegerList},
};

// Big-number texts run long, but a row stays far below the request limit.
constexpr size_t kMaxText = 64 * 1024;
// Counts elements, not bytes: a list of exactly 10000 still fits.
constexpr size_t kMaxList = 10000;

bool IsInteger(const nlohmann::json& v) {
    return v.is_number_integer();
}

// Kinds are matched strictly, without conversion: 3 is an integer, but 3.0 parses as floating
// point and is refused, as is a list with one wrong element. An empty text or list fits.
bool Fits(ColumnKind kind, const nlohmann::json& v) {
    switch (kind) {
        case ColumnKind::Text:
            return v.is_string() && v.get_ref<const std::string&>().size() <= kMaxText;
        case ColumnKind::Integer:
            return IsInteger(v);
        case ColumnKind::IntegerList:
        case ColumnKind::BoolList:
            if (!v.is_array() || v.size() > kMaxList) return false;
            for (const auto& e : v) {
                if (kind == ColumnKind::IntegerList ? !IsInteger(e) : !e.is_boolean()) return false;
            }
            return true;
    }
    // Reached only when `kind` holds a value outside the enumerators; such a kind fits nothing.
    return false;
}

}  // namespace

bool IsKnownTable(std::string_view table) {
    return table == "item" || table == "stage" || table == "character";
}

// The same column name may belong to several tables, so both parts must match, case included. An
// unknown table finds nothing.
std::optional<ColumnKind> FindColumn(std::string_view table, std::string_view column) {
    for (const Column& c : kColumns) {
        if (c.table == table && c.name == column) return c.kind;
    }
    return std::nullopt;
}

std::string ValidateColumns(std::string_view table, const nlohmann::json& columns) {
    if (!columns.is_object()) return "\"columns\" must be an object";
    if (columns.empty()) return "\"columns\" names no column";
    for (const auto& [name, value] : columns.items()) {
        const auto kind = FindColumn(table, name);
        if (!kind) return "the table has no column \"" + name + "\"";
        if (!Fits(*kind, value)) return "the column \"" + name + "\" holds a value of another kind";
    }
    return {};
}

// Recurses through lists, so [1, true] becomes {"L": [{"N": "1"}, {"BOOL": true}]}. Floating-point
// numbers, objects and null have no tag of their own and fall through to "NULL".
nlohmann::json Tagged(const nlohmann::json& value) {
    if (value.is_boolean()) return {{"BOOL", value.get<bool>()}};
    if (value.is_number_integer()) return {{"N", value.dump()}};
    if (value.is_string()) return {{"S", value}};
    if (value.is_array()) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& e : value) list.push_back(Tagged(e));
        return {{"L", list}};
    }
    return {{"NULL", true}};
}

nlohmann::json ReadBackRow(const std::string& rowId, int64_t version, const nlohmann::json& columns,
                           int64_t savedAt) {
    nlohmann::json row = nlohmann::json::object();
    for (const auto& [name, value] : columns.items()) row[name] = Tagged(value);
    // Written after the stored columns, so these names win over any stored column called the same.
    row["inDate"] = {{"S", rowId}};
    row["version"] = {{"N", std::to_string(version)}};
    // FormatUtc is given milliseconds, while `savedAt` is in seconds.
    if (savedAt > 0) row["savedAt"] = {{"S", FormatUtc(savedAt * 1000)}};
    return row;
}

}  // namespace backend
