#pragma once
// A named table asset: the rows of one data sheet, in order. Rows are addressed and saved by
// index, and each row is one object for as long as the sheet lives (modifiers remember the row
// that attached them), so the array holds them by pointer.
//
// The stored form keeps only the progress columns of each row:
//   {"SheetName": ..., "WorksheetName": ..., "rows": [{"level": 3}, ...]}
// and restores them into the rows the game already holds, by index.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "numbers/errors.h"
#include "numbers/row_schema.h"

namespace engine {
class Content;
}

namespace pixling {

// One line per problem: "rows[3].level: expected a 32-bit integer, got \"x\"".
std::string DescribeProblems(const std::vector<SheetProblem>& problems);

template <class Row>
class DataSheet {
public:
    using RowType = Row;

    std::string SheetName;
    std::string WorksheetName;
    std::vector<std::unique_ptr<Row>> dataArray;

    DataSheet() = default;
    DataSheet(const DataSheet&) = delete;
    DataSheet& operator=(const DataSheet&) = delete;
    virtual ~DataSheet() = default;

    size_t size() const { return dataArray.size(); }
    Row& operator[](size_t index) { return *dataArray.at(index); }
    const Row& operator[](size_t index) const { return *dataArray.at(index); }

    // Appends a row and connects it to the content registry the sheet belongs to.
    Row& Add(Row row) {
        dataArray.push_back(std::make_unique<Row>(std::move(row)));
        Bind(*dataArray.back());
        return *dataArray.back();
    }

    // The registry this sheet was loaded through; rows that reach other sheets by content path
    // look there.
    engine::Content* GetContent() const { return content_; }
    void BindContent(engine::Content* content) {
        content_ = content;
        for (auto& row : dataArray) Bind(*row);
    }

private:
    void Bind(Row& row) {
        if constexpr (requires { row.BindContent(content_); }) row.BindContent(content_);
    }

    engine::Content* content_ = nullptr;
};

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
