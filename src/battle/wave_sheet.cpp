#include "battle/wave_sheet.h"

#include "numbers/column_types.h"
#include "numbers/row_schema.h"

namespace pixling {
namespace {

bool IsUnsignedDecimal(const std::string& text) {
    return IsDecimalText(text) && text.front() != '-';
}

}  // namespace

const RowSchema<WaveSheetData>& WaveSheetData::Schema() {
    using R = WaveSheetData;
    static const RowSchema<R> schema = [] {
        RowSchema<R> s{
            Column("wave", &R::wave).Between(0, limits::kLevel),
            // A boss wave may draw no box rows; a wave without a boss needs some (the content
            // check's wave rule).
            Column("patternlength", &R::patternlength).Between(0, limits::kPatternLength),
            // Enemies of no health make a wave won the moment it starts, and the next one too.
            Column("hp", &R::hp)
                .Where(IsUnsignedDecimal, "must be decimal digits (\"1500\")")
                .MaxDigits(limits::kDigits)
                .AboveZero(),
        };
        // The last wave is found by comparing a row's wave with the row count, and boss rows
        // name their wave by this number: it has to be the position.
        s.AddSheetRule([](const std::vector<const R*>& rows) {
            std::vector<SheetProblem> problems;
            for (size_t i = 0; i < rows.size(); ++i) {
                if (rows[i]->wave == static_cast<int32_t>(i)) continue;
                problems.push_back({static_cast<int>(i), "wave",
                                    "must equal the row's position " + std::to_string(i) +
                                        ", got " + std::to_string(rows[i]->wave)});
            }
            return problems;
        });
        return s;
    }();
    return schema;
}

}  // namespace pixling
