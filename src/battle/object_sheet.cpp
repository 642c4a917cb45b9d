/*
 * Builds, on first use, the one schema that the rows of field-object levels are checked against,
 * and hands each caller that same instance.
 */
#include "battle/object_sheet.h"

#include "numbers/column_types.h"

namespace pixling {
namespace {

// Lets "1500" through and turns "-1500" away, so a price cannot be negative.
bool IsUnsignedDecimal(const std::string& text) {
    return IsDecimalText(text) && text.front() != '-';
}

}  // namespace

const RowSchema<ObjectSheetData>& ObjectSheetData::Schema() {
    using R = ObjectSheetData;
    static const RowSchema<R> schema{
        Column("id", &R::id).AtLeast(0),
        Column("level", &R::level)
            .AtLeast(1)
            .Where([](int32_t v) { return v <= kObjectLevels; }, "must be at most 20"),
        Column("val", &R::val),
        // The charge bar divides by it.
        Column("activateinterval", &R::activateinterval).AtLeast(1),
        Column("actinterval", &R::actinterval).AtLeast(0.0f),
        Column("price", &R::price).Where(IsUnsignedDecimal, "must be decimal digits (\"1500\")"),
    };
    return schema;
}

}  // namespace pixling
