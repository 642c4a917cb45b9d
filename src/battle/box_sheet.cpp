#include "battle/box_sheet.h"

#include <algorithm>

namespace pixling {

const RowSchema<BoxSheetData>& BoxSheetData::Schema() {
    using R = BoxSheetData;
    static const RowSchema<R> schema{
        Column("id", &R::id),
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
                "must hold an entry of at least 1"),
        Column("repeat", &R::repeat),
        // A wave draws rows until their weights reach its pattern length.
        Column("weight", &R::weight).AtLeast(1),
    };
    return schema;
}

int32_t BoxSheetData::Steps() const {
    int32_t largest = 0;
    for (int32_t n : pattern) largest = std::max(largest, n);
    return largest;
}

}  // namespace pixling
