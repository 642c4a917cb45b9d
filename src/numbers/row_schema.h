#pragma once
// A declarative description of a data-sheet row: its columns (name, member, rules) and the
// rules that span a row or the whole sheet. One generic loader (numbers/sheet_loader.h) and
// the sheets' stored form (numbers/data_sheet.h) work from it. A row type describes itself in
// a static Schema() function, which may name its private fields:
//
//   const RowSchema<WaveSheetData>& WaveSheetData::Schema() {
//       static const RowSchema<WaveSheetData> schema{
//           Column("wave", &WaveSheetData::wave).AtLeast(1),
//           Column("hp", &WaveSheetData::hp),                  // BigInteger: decimal text
//           Column("cleared", &WaveSheetData::cleared).Progress(),
//       };
//       return schema;
//   }
//
// Every column is required unless marked Optional(); a key that is no column is an error too.
// Column types: int32_t, int64_t, float, double, bool, std::string, BigInteger, enumerations
// (JSON integers; when a function IsKnownValue(E) is found for the enumeration, only its known
// values pass) and std::vector of any of these. Rules across columns go in AddRowRule, rules
// across rows in AddSheetRule.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "numbers/column_types.h"

namespace pixling {

// The sane ranges columns share: beyond them a value is a content fault that would stall or
// exhaust the game (a pattern of 2^31 enemies, a level never reached, a number of 10^400).
namespace limits {
inline constexpr size_t kDigits = 100;          // big numbers: requirements, HP, prices
inline constexpr size_t kNameBytes = 64;        // keys, names, paths, suffixes
inline constexpr size_t kTextBytes = 2000;      // texts shown to the player
inline constexpr int32_t kLevel = 10000;        // levels and maximum levels
inline constexpr int32_t kSeconds = 604800;     // times and cool-downs: a week
inline constexpr int32_t kCount = 1000;         // counts, lengths and weights
inline constexpr int32_t kAmount = 1000000;     // plain amounts: crystals, rewards, costs
inline constexpr int32_t kGoal = 100000000;     // goals of the counters of play
inline constexpr int32_t kPatternLength = 200;  // enemies of one wave, box rows drawn
}  // namespace limits

// One thing wrong with a sheet; row -1 when it is not about one row, column empty when it is
// not about one column.
struct SheetProblem {
    int row = -1;
    std::string column;
    std::string message;
};

// A column, type-erased, as a schema keeps it.
template <class Row>
struct SheetColumn {
    std::string name;
    bool optional = false;  // a missing value keeps the row's default
    bool progress = false;  // changed by play and kept by the save store
    // Checks the JSON value; when it is sound and target is given, stores it there.
    // Returns what is wrong, or an empty text.
    std::function<std::string(const nlohmann::json&, Row* target)> read;
    std::function<nlohmann::json(const Row&)> write;
};

// Builder of one column over the member `Row::*member` of type T.
template <class Row, class T>
class Column {
public:
    Column(std::string name, T Row::*member) : name_(std::move(name)), member_(member) {
        if constexpr (requires(T v) { IsKnownValue(v); }) {
            Where([](const T& v) { return IsKnownValue(v); }, "must be one of the known values");
        }
    }

    // Adds a rule; `rule` says what the value must be ("must be at least 1").
    Column& Where(std::function<bool(const T&)> holds, std::string rule) {
        rules_.push_back({std::move(holds), std::move(rule)});
        return *this;
    }
    // Drops the rules so far (an enumeration column that also takes unnamed values).
    Column& AnyValue() {
        rules_.clear();
        return *this;
    }
    Column& AtLeast(T least) requires std::is_arithmetic_v<T> {
        std::ostringstream rule;
        rule << "must be at least " << least;
        return Where([least](const T& v) { return v >= least; }, rule.str());
    }
    Column& AtMost(T most) requires std::is_arithmetic_v<T> {
        std::ostringstream rule;
        rule << "must be at most " << most;
        return Where([most](const T& v) { return v <= most; }, rule.str());
    }
    Column& Between(T least, T most) requires std::is_arithmetic_v<T> {
        return AtLeast(least).AtMost(most);
    }
    // Texts: at most this many bytes.
    Column& MaxLength(size_t bytes) requires std::is_same_v<T, std::string> {
        return Where([bytes](const std::string& v) { return v.size() <= bytes; },
                     "must be at most " + std::to_string(bytes) + " bytes long");
    }
    // Big numbers as decimal text: at most this many digits.
    Column& MaxDigits(size_t digits) requires std::is_same_v<T, std::string> {
        return Where(
            [digits](const std::string& v) {
                return v.size() - (v.starts_with('-') ? 1 : 0) <= digits;
            },
            "must have at most " + std::to_string(digits) + " digits");
    }
    // Big numbers as decimal text: 1 or more, where 0 is absurd (an evolution needing no pixels,
    // an enemy of no health: the game would loop on it).
    Column& AboveZero() requires std::is_same_v<T, std::string> {
        return Where(
            [](const std::string& v) {
                return !v.starts_with('-') && v.find_first_not_of('0') != std::string::npos;
            },
            "must be at least 1");
    }
    // Lists: at most this many entries.
    Column& MaxItems(size_t items) requires requires(T v) {
        v.size();
        typename T::value_type;
    }
    {
        return Where([items](const T& v) { return v.size() <= items; },
                     "must hold at most " + std::to_string(items) + " entries");
    }
    // Lists of numbers: every entry in [least, most].
    template <class Item>
    Column& ItemsBetween(Item least, Item most) requires std::is_same_v<T, std::vector<Item>> {
        std::ostringstream rule;
        rule << "must hold entries from " << least << " to " << most;
        return Where(
            [least, most](const T& v) {
                for (const Item& item : v) {
                    if (!(item >= least && item <= most)) return false;
                }
                return true;
            },
            rule.str());
    }
    // For text columns that hold a big number.
    Column& DecimalText() requires std::is_same_v<T, std::string> {
        return Where([](const std::string& v) { return IsDecimalText(v); },
                     "must be decimal digits (\"1500\")");
    }
    Column& Progress() {
        progress_ = true;
        return *this;
    }
    Column& Optional() {
        optional_ = true;
        return *this;
    }

    operator SheetColumn<Row>() const {  // NOLINT(google-explicit-constructor)
        SheetColumn<Row> column;
        column.name = name_;
        column.optional = optional_;
        column.progress = progress_;
        column.read = [member = member_, rules = rules_](const nlohmann::json& json,
                                                         Row* target) -> std::string {
            T value{};
            std::string problem = ColumnType<T>::Read(json, value);
            if (!problem.empty()) return problem;
            for (const Rule& rule : rules) {
                if (!rule.holds(value)) return rule.text + ", got " + DescribeJson(json);
            }
            if (target) target->*member = std::move(value);
            return {};
        };
        column.write = [member = member_](const Row& row) {
            return ColumnType<T>::Write(row.*member);
        };
        return column;
    }

private:
    struct Rule {
        std::function<bool(const T&)> holds;
        std::string text;
    };

    std::string name_;
    T Row::*member_;
    std::vector<Rule> rules_;
    bool progress_ = false;
    bool optional_ = false;
};

template <class Row>
class RowSchema {
public:
    // A rule over one row whose columns were all read; a problem names the column.
    using RowRule = std::function<std::optional<SheetProblem>(const Row&)>;
    // A rule over all rows of a sheet.
    using SheetRule = std::function<std::vector<SheetProblem>(const std::vector<const Row*>&)>;
    // Runs after progress columns were restored into a row (to mark caches stale).
    using RestoreHook = std::function<void(Row&)>;

    RowSchema(std::initializer_list<SheetColumn<Row>> columns) : columns_(columns) {}

    RowSchema& AddRowRule(RowRule rule) {
        rowRules_.push_back(std::move(rule));
        return *this;
    }
    RowSchema& AddSheetRule(SheetRule rule) {
        sheetRules_.push_back(std::move(rule));
        return *this;
    }
    RowSchema& OnRestore(RestoreHook hook) {
        onRestore_ = std::move(hook);
        return *this;
    }

    const std::vector<SheetColumn<Row>>& Columns() const { return columns_; }

    // Reads every column of one row object into `row`; the problems found, none when sound.
    std::vector<SheetProblem> ReadRow(const nlohmann::json& object, int index, Row& row) const {
        std::vector<SheetProblem> problems;
        if (!object.is_object()) {
            problems.push_back(
                {index, "", "expected a record of columns, got " + DescribeJson(object)});
            return problems;
        }
        for (const auto& [key, value] : object.items()) {
            if (!Find(key)) problems.push_back({index, key, "is not a column of this sheet"});
        }
        for (const SheetColumn<Row>& column : columns_) {
            auto it = object.find(column.name);
            if (it == object.end()) {
                if (!column.optional) problems.push_back({index, column.name, "is missing"});
                continue;
            }
            std::string problem = column.read(*it, &row);
            if (!problem.empty()) problems.push_back({index, column.name, std::move(problem)});
        }
        if (!problems.empty()) return problems;
        for (const RowRule& rule : rowRules_) {
            if (auto problem = rule(row)) {
                problem->row = index;
                problems.push_back(std::move(*problem));
            }
        }
        return problems;
    }

    std::vector<SheetProblem> CheckSheet(const std::vector<const Row*>& rows) const {
        std::vector<SheetProblem> problems;
        for (const SheetRule& rule : sheetRules_) {
            std::vector<SheetProblem> found = rule(rows);
            problems.insert(problems.end(), found.begin(), found.end());
        }
        return problems;
    }

    // The progress columns of a row, as the save store keeps them.
    nlohmann::json WriteProgress(const Row& row) const {
        nlohmann::json object = nlohmann::json::object();
        for (const SheetColumn<Row>& column : columns_) {
            if (column.progress) object[column.name] = column.write(row);
        }
        return object;
    }

    // Checks (target null) or restores the progress columns of one stored row. A column the
    // store lacks keeps its current value; other keys are ignored.
    std::vector<SheetProblem> ReadProgress(const nlohmann::json& object, int index,
                                           Row* target) const {
        std::vector<SheetProblem> problems;
        if (!object.is_object()) {
            problems.push_back(
                {index, "", "expected a record of columns, got " + DescribeJson(object)});
            return problems;
        }
        for (const SheetColumn<Row>& column : columns_) {
            if (!column.progress) continue;
            auto it = object.find(column.name);
            if (it == object.end()) continue;
            std::string problem = column.read(*it, target);
            if (!problem.empty()) problems.push_back({index, column.name, std::move(problem)});
        }
        if (target && problems.empty() && onRestore_) onRestore_(*target);
        return problems;
    }

private:
    const SheetColumn<Row>* Find(const std::string& name) const {
        for (const SheetColumn<Row>& column : columns_) {
            if (column.name == name) return &column;
        }
        return nullptr;
    }

    std::vector<SheetColumn<Row>> columns_;
    std::vector<RowRule> rowRules_;
    std::vector<SheetRule> sheetRules_;
    RestoreHook onRestore_;
};

}  // namespace pixling
