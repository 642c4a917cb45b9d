/*
 * Sets the limits a row of the evolution table has to meet and hooks the table's loader into the
 * content system. The schema ties column names to EvolData's private fields, so a renamed column
 * or field has to be changed there too.
 */
#include "economy/evol_sheet.h"

#include "numbers/row_schema.h"
#include "numbers/sheet_loader.h"

namespace pixling {
namespace {

// Big numbers stay text in the row, so the sign is tested on the first character, after
// IsDecimalText has accepted the text.
bool IsUnsignedDecimal(const std::string& text) {
    return IsDecimalText(text) && text.front() != '-';
}

}  // namespace

const RowSchema<EvolData>& EvolData::Schema() {
    using R = EvolData;
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    // AboveZero also rules out the "0" that `need` and `baseatk` start with.
    static const RowSchema<R> schema{
        Column("id", &R::id).Between(0, limits::kCount),
        Column("pos", &R::pos)
            .Where([](const std::vector<float>& v) { return v.empty() || v.size() == 4; },
                   "must be empty or hold 4 numbers (offset x, offset y, size x, size y)")
            .ItemsBetween(-100.0f, 100.0f),
        // A form needing no pixels would evolve at once, and on through every form.
        Column("need", &R::need)
            .Where(IsUnsignedDecimal, "must be decimal digits (\"1500\")")
            .MaxDigits(limits::kDigits)
            .AboveZero(),
        Column("name", &R::name).MaxLength(limits::kNameBytes),
        Column("expl", &R::expl).MaxLength(limits::kNameBytes),
        Column("isrewarded", &R::isrewarded).Progress(),
        Column("reward", &R::reward).Between(0, limits::kAmount),
        // A form of no attack breaks nothing.
        Column("baseatk", &R::baseatk)
            .Where(IsUnsignedDecimal, "must be decimal digits (\"1500\")")
            .MaxDigits(limits::kDigits)
            .AboveZero(),
    };
    return schema;
}

void RegisterEconomySheets(engine::Content& content) {
    RegisterSheetLoader<Evol>(content);
}

}  // namespace pixling
