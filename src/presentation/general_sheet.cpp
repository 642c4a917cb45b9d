#include "presentation/general_sheet.h"

#include "numbers/sheet_loader.h"

namespace pixling {

const RowSchema<GeneralData>& GeneralData::Schema() {
    using R = GeneralData;
    static const RowSchema<R> schema{
        Column("key", &R::key).MaxLength(limits::kNameBytes),
        Column("eng", &R::eng).MaxLength(limits::kTextBytes),
        Column("kor", &R::kor).MaxLength(limits::kTextBytes),
        Column("jap", &R::jap).MaxLength(limits::kTextBytes),
    };
    return schema;
}

const GeneralData* General::Find(std::string_view key) const {
    for (const auto& row : dataArray) {
        if (row->Key() == key) return row.get();
    }
    return nullptr;
}

void RegisterPresentationSheets(engine::Content& content) {
    RegisterSheetLoader<General>(content);
}

}  // namespace pixling
