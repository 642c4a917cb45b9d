#pragma once
// The stored form of a data sheet keeps only the progress columns of each row:
//   {"SheetName": ..., "WorksheetName": ..., "rows": [{"level": 3}, ...]}
// and restores them into the rows the game already holds, by index. Apart from
// numbers/data_sheet.h, so that the many files that only use a sheet's rows do not compile the
// JSON library.

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "numbers/data_sheet.h"
#include "numbers/errors.h"
#include "numbers/row_schema.h"

namespace pixling {

template <class Row>
void to_json(nlohmann::json& json, const DataSheet<Row>& sheet) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : sheet.dataArray) rows.push_back(Row::Schema().WriteProgress(*row));
    json = {{"SheetName", sheet.SheetName}, {"WorksheetName", sheet.WorksheetName}, {"rows", rows}};
}

// Restores the stored progress into the existing rows, by index: rows beyond the shorter of the
// two are left alone. Throws FormatError naming row and column when a stored value is unsound;
// then nothing is changed.
template <class Row>
void from_json(const nlohmann::json& json, DataSheet<Row>& sheet) {
    const RowSchema<Row>& schema = Row::Schema();
    if (!json.is_object() || !json.contains("rows") || !json["rows"].is_array()) {
        throw FormatError("stored sheet: expected a record with a list \"rows\"");
    }
    const nlohmann::json& rows = json["rows"];
    size_t common = std::min(rows.size(), sheet.dataArray.size());
    std::vector<SheetProblem> problems;
    for (size_t i = 0; i < common; ++i) {
        auto found = schema.ReadProgress(rows[i], static_cast<int>(i), nullptr);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    if (!problems.empty()) throw FormatError("stored sheet:\n" + DescribeProblems(problems));
    for (size_t i = 0; i < common; ++i) {
        schema.ReadProgress(rows[i], static_cast<int>(i), sheet.dataArray[i].get());
    }
}

}  // namespace pixling
