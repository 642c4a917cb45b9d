#include "presentation/general_sheet.h"

namespace pixling {

const RowSchema<GeneralData>& GeneralData::Schema() {
    static const RowSchema<GeneralData> schema{
        Column("key", &GeneralData::key),
        Column("eng", &GeneralData::eng),
        Column("kor", &GeneralData::kor),
        Column("jap", &GeneralData::jap),
    };
    return schema;
}

}  // namespace pixling
