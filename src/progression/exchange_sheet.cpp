/*
 * Builds the column rules for exchange rows, tying each column name to its field and the values it
 * may hold, so a price list is never accepted empty.
 */
#include "progression/exchange_sheet.h"

#include <algorithm>

#include "numbers/row_schema.h"

namespace pixling {

const RowSchema<ExchangeSheetData>& ExchangeSheetData::Schema() {
    using R = ExchangeSheetData;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const RowSchema<R> schema{
        Column("panelid", &R::panelid).Between(0, limits::kCount),
        Column("resourcetype", &R::resourcetype),
        Column("amount", &R::amount).Between(1, limits::kAmount),
        Column("cost", &R::cost)
            .Where([](const std::vector<int32_t>& v) { return !v.empty(); },
                   "must hold at least one price")
            .MaxItems(limits::kCount)
            .ItemsBetween(0, limits::kAmount)
            .Where(
                [](const std::vector<int32_t>& v) {
                    // True for an empty list too, which is why emptiness has its own rule above.
                    return std::all_of(v.begin(), v.end(), [](int32_t c) { return c >= 0; });
                },
                "must hold no negative price"),
    };
    return schema;
}

}  // namespace pixling
