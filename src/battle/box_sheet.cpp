#include "battle/box_sheet.h"

#include <algorithm>

#include "numbers/row_schema.h"

namespace pixling {

const RowSchema<BoxSheetData>& BoxSheetData::Schema() {
    using R = BoxSheetData;
    static const RowSchema<R> schema{
        Column("id", &R::id).Between(0, limits::kCount),
        // A row without a positive entry is never spawned out and so never removed from its
        // wave: the wave could not be won.
        Column("pattern", &R::pattern)
            .Where(
                [](const std::vector<int32_t>& v) {
                    return std::all_of(v.begin(), v.end(), [](int32_t n) { return n >= 0; });
                },
                "must hold no negative entry")
            .Where(
                [](const std::vector<int32_t>& v) {
                    return std::any_of(v.begin(), v.end(), [](int32_t n) { return n >= 1; });
                },
                "must hold an entry of at least 1")
            // One entry per column of the field; a sixth would spawn outside it.
            .MaxItems(5)
            .ItemsBetween(0, limits::kPatternLength),
        // A row repeated no times adds nothing to the wave that drew it.
        Column("repeat", &R::repeat).Between(1, limits::kPatternLength),
        // A wave draws rows until their weights reach its pattern length.
        Column("weight", &R::weight).Between(1, limits::kPatternLength),
    };
    return schema;
}

int32_t BoxSheetData::Steps() const {
    int32_t largest = 0;
    for (int32_t n : pattern) largest = std::max(largest, n);
    return largest;
}

}  // namespace pixling
