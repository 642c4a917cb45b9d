/*
 * Describes the columns of a field-object state row and checks a stored copy of the sheet against
 * the ones play changes. Schema() is built on its first call and shared from then on;
 * CheckObjectInfoRows runs each stored row through it and joins what it finds into one text.
 */
#include "numbers/object_info_sheet.h"

#include "numbers/row_schema.h"

namespace pixling {

const RowSchema<ObjectInfoSheetData>& ObjectInfoSheetData::Schema() {
    using R = ObjectInfoSheetData;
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

std::optional<std::string> CheckObjectInfoRows(std::string_view, const nlohmann::json& sheet) {
    const nlohmann::json& rows = sheet.at("rows");
    std::vector<SheetProblem> problems;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The null target makes this a check only: nothing is stored and no restore hook runs. A
        // progress column the stored row lacks is no problem.
        auto found =
            ObjectInfoSheetData::Schema().ReadProgress(rows[i], static_cast<int>(i), nullptr);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    if (problems.empty()) return std::nullopt;
    return DescribeProblems(problems);
}

}  // namespace pixling
