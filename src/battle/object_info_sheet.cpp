/*
 * Describes the columns of a field object's state row, their allowed ranges and which of them hold
 * the player's progress.
 */
#include "battle/object_info_sheet.h"

namespace pixling {

const RowSchema<ObjectInfoSheetData>& ObjectInfoSheetData::Schema() {
    using R = ObjectInfoSheetData;
    // Built once, on the first call, and then shared, so the returned reference stays valid. A
    // level of 0 is allowed and means the object is not owned.
    static const RowSchema<R> schema{
        Column("name", &R::name).MaxLength(limits::kNameBytes),
        Column("expl", &R::expl).MaxLength(limits::kNameBytes),
        Column("currentlevel", &R::currentlevel)
            .AtLeast(0)
            .Where([](int32_t v) { return v <= kMaxLevel; }, "must be at most 20")
            .Progress(),
        Column("isactivated", &R::isactivated).Progress(),
        Column("isdisabled", &R::isdisabled),
        Column("lastused", &R::lastused).Progress(),
        Column("lastended", &R::lastended).Progress(),
        Column("pos", &R::pos).Between(-10.0f, 10.0f),
    };
    return schema;
}

}  // namespace pixling
