#pragma once
// A named table asset: the rows of one data sheet, in order. Rows are addressed and saved by
// index, and each row is one object for as long as the sheet lives (modifiers remember the row
// that attached them), so the array holds them by pointer. Its stored form is in
// numbers/data_sheet_json.h.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "numbers/errors.h"
#include "numbers/row_schema_fwd.h"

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

}  // namespace pixling
