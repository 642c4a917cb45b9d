/*
 * Describes one level of a field object as columns with the range each must keep, in a schema
 * built on first use and then shared.
 */
#include "numbers/object_sheet.h"

#include "numbers/column_types.h"
#include "numbers/row_schema.h"

namespace pixling {
namespace {

// The order matters: front() is read only from a text IsDecimalText has accepted. "-5" is refused
// either way.
bool IsUnsignedDecimal(const std::string& text) {
    return IsDecimalText(text) && text.front() != '-';
}

}  // namespace

const RowSchema<ObjectSheetData>& ObjectSheetData::Schema() {
    using R = ObjectSheetData;
    // Rules run in the order written and the first broken one is reported, so a price that is no
    // number is named as such before its length is judged.
    static const RowSchema<R> schema{
        Column("id", &R::id).Between(0, limits::kCount),
        Column("level", &R::level)
            .AtLeast(1)
            .Where([](int32_t v) { return v <= kObjectLevels; }, "must be at most 20"),
        Column("val", &R::val).Between(0.0f, 1e6f),
        // The charge bar divides by it.
        Column("activateinterval", &R::activateinterval).Between(1, limits::kSeconds),
        Column("actinterval", &R::actinterval).Between(0.0f, 3600.0f),
        Column("price", &R::price)
            .Where(IsUnsignedDecimal, "must be decimal digits (\"1500\")")
            .MaxDigits(limits::kDigits),
    };
    return schema;
}

}  // namespace pixling
