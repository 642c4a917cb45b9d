#pragma once
// The one loader of data sheets. A sheet file is
//   {"SheetName": "<Name>", "WorksheetName": "<worksheet>", "rows": [{<column>: <value>}, ...]}
// and every row is checked against its row type's schema (Row::Schema()). Any problem fails
// the whole sheet with a SheetLoadError naming file, row and column; nothing is loaded partly.
//
// Through the content registry, "ScriptableObject/<Name>" is <content>/sheets/<Name>.json and
// every holder of the path gets the same single sheet object:
//   RegisterSheetLoader<WaveSheet>(content);
//   WaveSheet* waves = content.Get<WaveSheet>("ScriptableObject/WaveSheet");

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "numbers/data_sheet.h"
#include "numbers/errors.h"
#include "numbers/row_schema.h"
#include "platform/core/content.h"
#include "platform/core/log.h"

namespace pixling {

class SheetLoadError : public FormatError {
public:
    SheetLoadError(std::string file, std::vector<SheetProblem> problems);

    const std::string& File() const { return file_; }
    // Of the first problem: the row index (-1 when not about a row) and the column name.
    int Row() const { return problems_.front().row; }
    const std::string& Column() const { return problems_.front().column; }
    const std::vector<SheetProblem>& Problems() const { return problems_; }

private:
    std::string file_;
    std::vector<SheetProblem> problems_;
};

// The file of a sheet's content path; throws std::invalid_argument for a path that does not
// name a sheet.
std::filesystem::path SheetFile(const std::filesystem::path& contentRoot, const std::string& path);

// Reads a JSON file; a missing file or broken JSON is a SheetLoadError naming the file.
nlohmann::json ReadSheetDocument(const std::filesystem::path& file);
// The same for a sheet's text; `file` names it in the error.
nlohmann::json ParseSheetText(std::string_view text, const std::string& file);

// The names and the row list of a sheet document, checked for shape. A missing "rows" is an
// empty sheet.
struct SheetDocument {
    std::string sheetName;
    std::string worksheetName;
    const nlohmann::json* rows = nullptr;  // an array, or null for none
};
SheetDocument ReadSheetHeader(const nlohmann::json& document, const std::string& file);

template <class Sheet>
std::shared_ptr<Sheet> ParseSheet(const nlohmann::json& document, const std::string& file) {
    using Row = typename Sheet::RowType;
    const RowSchema<Row>& schema = Row::Schema();
    SheetDocument header = ReadSheetHeader(document, file);
    auto sheet = std::make_shared<Sheet>();
    sheet->SheetName = header.sheetName;
    sheet->WorksheetName = header.worksheetName;
    std::vector<SheetProblem> problems;
    if (header.rows) {
        for (size_t i = 0; i < header.rows->size(); ++i) {
            auto row = std::make_unique<Row>();
            auto found = schema.ReadRow((*header.rows)[i], static_cast<int>(i), *row);
            problems.insert(problems.end(), found.begin(), found.end());
            sheet->dataArray.push_back(std::move(row));
        }
    }
    if (problems.empty()) {
        std::vector<const Row*> rows;
        for (const auto& row : sheet->dataArray) rows.push_back(row.get());
        problems = schema.CheckSheet(rows);
    }
    if (!problems.empty()) throw SheetLoadError(file, std::move(problems));
    return sheet;
}

template <class Sheet>
std::shared_ptr<Sheet> LoadSheetFile(const std::filesystem::path& file) {
    return ParseSheet<Sheet>(ReadSheetDocument(file), file.string());
}

// Lets content.Get<Sheet>("ScriptableObject/<Name>") load the sheet once and share it. A sheet
// that fails to load is reported in the error log and yields null.
template <class Sheet>
void RegisterSheetLoader(engine::Content& content) {
    content.SetLoader<Sheet>([](engine::Content& registry,
                                const std::string& path) -> std::shared_ptr<Sheet> {
        try {
            std::shared_ptr<Sheet> sheet = LoadSheetFile<Sheet>(SheetFile(registry.Root(), path));
            sheet->BindContent(&registry);
            return sheet;
        } catch (const std::exception& failure) {
            engine::Log::Error("sheet '" + path + "' not loaded: " + failure.what());
            return nullptr;
        }
    });
}

}  // namespace pixling
