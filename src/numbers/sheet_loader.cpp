/*
 * Turns a sheet's content path into a file, reads the file as JSON and checks the outer record
 * before the header's templates parse the rows. SheetFile, ReadSheetDocument, ParseSheetText and
 * ReadSheetHeader run in that order. A path that names no sheet is a std::invalid_argument; later
 * failures become a SheetLoadError, whose text is built from its list of SheetProblem.
 */
#include "numbers/sheet_loader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pixling {
namespace {

constexpr std::string_view kSheetPrefix = "ScriptableObject/";

// Row 3 with column "cost" gives "rows[3].cost"; row -1 leaves just the column, and with neither
// the result is empty.
std::string Where(const SheetProblem& problem) {
    std::string where;
    if (problem.row >= 0) where = "rows[" + std::to_string(problem.row) + "]";
    if (!problem.column.empty()) where += (where.empty() ? "" : ".") + problem.column;
    return where;
}

// A single problem stays on the line of the file name; several start below it, one per line.
std::string Message(const std::string& file, const std::vector<SheetProblem>& problems) {
    return file + ": " + (problems.size() == 1 ? "" : "\n") + DescribeProblems(problems);
}

}  // namespace

std::string DescribeProblems(const std::vector<SheetProblem>& problems) {
    std::string text;
    for (const SheetProblem& problem : problems) {
        if (!text.empty()) text += "\n";
        std::string where = Where(problem);
        text += where.empty() ? problem.message : where + ": " + problem.message;
    }
    return text;
}

// The base class is built first, so Message still sees both arguments before they are moved into
// the members.
SheetLoadError::SheetLoadError(std::string file, std::vector<SheetProblem> problems)
    : FormatError(Message(file, problems)), file_(std::move(file)), problems_(std::move(problems)) {
    // Row() and Column() read the front of the list, so it must never be empty.
    if (problems_.empty()) problems_.push_back({-1, "", "unknown problem"});
}

std::filesystem::path SheetFile(const std::filesystem::path& contentRoot, const std::string& path) {
    std::string_view name(path);
    // Refusing separators and a leading dot keeps the file directly inside the sheets folder:
    // neither "ScriptableObject/a/b" nor "ScriptableObject/.." gets through.
    if (!name.starts_with(kSheetPrefix) || name.size() == kSheetPrefix.size() ||
        name.find_first_of("/\\", kSheetPrefix.size()) != std::string_view::npos ||
        name.substr(kSheetPrefix.size()).starts_with(".")) {
        throw std::invalid_argument("'" + path + "' is not a sheet path (ScriptableObject/<Name>)");
    }
    name.remove_prefix(kSheetPrefix.size());
    return contentRoot / "sheets" / (std::string(name) + ".json");
}

nlohmann::json ReadSheetDocument(const std::filesystem::path& file) {
    // Binary mode hands the parser the bytes as stored, without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SheetLoadError(file.string(), {{-1, "", "cannot be opened"}});
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSheetText(text.str(), file.string());
}

nlohmann::json ParseSheetText(std::string_view text, const std::string& file) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& broken) {
        throw SheetLoadError(file, {{-1, "", std::string("is not JSON: ") + broken.what()}});
    } catch (const nlohmann::json::exception& unreadable) {
        // A number beyond a double (1e999) is refused by the reader, not by the grammar.
        throw SheetLoadError(file, {{-1, "", std::string("cannot be read: ") + unreadable.what()}});
    }
}

SheetDocument ReadSheetHeader(const nlohmann::json& document, const std::string& file) {
    if (!document.is_object()) {
        throw SheetLoadError(file, {{-1, "",
                                     "expected a record with \"SheetName\", "
                                     "\"WorksheetName\" and \"rows\""}});
    }
    SheetDocument header;
    std::vector<SheetProblem> problems;
    for (auto [key, target] : {std::pair{"SheetName", &header.sheetName},
                               std::pair{"WorksheetName", &header.worksheetName}}) {
        auto it = document.find(key);
        // An absent name is no problem; its text stays empty.
        if (it == document.end()) continue;
        if (it->is_string()) {
            *target = it->get<std::string>();
        } else {
            problems.push_back({-1, key, "expected a text, got " + DescribeJson(*it)});
        }
    }
    if (auto rows = document.find("rows"); rows != document.end()) {
        if (rows->is_array()) {
            // Points into `document`, which must therefore outlive the returned header.
            header.rows = &*rows;
        } else {
            problems.push_back({-1, "rows", "expected a list of rows, got " + DescribeJson(*rows)});
        }
    }
    // Thrown only after all three fields were checked, so one error reports every wrong one.
    if (!problems.empty()) throw SheetLoadError(file, std::move(problems));
    return header;
}

}  // namespace pixling
