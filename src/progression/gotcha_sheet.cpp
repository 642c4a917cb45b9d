#include "progression/gotcha_sheet.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "numbers/row_schema.h"

namespace pixling {

const RowSchema<GotchaSheetData>& GotchaSheetData::Schema() {
    using R = GotchaSheetData;
    static const RowSchema<R> schema{
        Column("id", &R::id).Between(0, limits::kCount),
        Column("weight", &R::weight).Between(0, limits::kCount),
        // A rank past the family's four relics would open a relic of the next family.
        Column("rankweight", &R::rankweight)
            .Where([](const std::vector<int32_t>& v) { return !v.empty() && v.size() <= kRanks; },
                   "must hold 1 to 4 weights")
            .ItemsBetween(0, limits::kCount)
            .Where(
                [](const std::vector<int32_t>& v) {
                    return std::all_of(v.begin(), v.end(), [](int32_t w) { return w >= 0; });
                },
                "must hold no negative weight")
            // The rank is drawn below the sum of the weights.
            .Where(
                [](const std::vector<int32_t>& v) {
                    return std::accumulate(v.begin(), v.end(), int64_t{0}) >= 1;
                },
                "must hold a weight above 0"),
    };
    return schema;
}

}  // namespace pixling
