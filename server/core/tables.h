#pragma once
// The per-player tables the game writes ("item", "stage", "character"), the columns each may
// hold and their kinds, and the read-back form in which rows go out: every column an object
// with one type tag, "N" (a number as text), "S" (a text), "L" (a list of tagged values) or
// "BOOL" (a boolean).

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace backend {

enum class ColumnKind { Text, Integer, IntegerList, BoolList };

// Nothing when the table is not one of the game's.
bool IsKnownTable(std::string_view table);
std::optional<ColumnKind> FindColumn(std::string_view table, std::string_view column);

// Empty when `columns` is an object whose every member is a known column of the table holding
// a value of its kind; otherwise the reason, naming the column.
std::string ValidateColumns(std::string_view table, const nlohmann::json& columns);

nlohmann::json Tagged(const nlohmann::json& value);
// A stored row in the read-back form, with its row id and version as tagged columns too, and
// "savedAt", the server's UTC time of its last write ("2026-12-25T00:12:42.000Z"), when known
// (`savedAt` seconds since 1970 above 0).
nlohmann::json ReadBackRow(const std::string& rowId, int64_t version, const nlohmann::json& columns,
                           int64_t savedAt = 0);

}  // namespace backend
