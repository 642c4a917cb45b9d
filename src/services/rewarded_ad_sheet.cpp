#include "services/rewarded_ad_sheet.h"

#include "numbers/row_schema.h"
#include "numbers/sheet_loader.h"

namespace pixling {

const RowSchema<RewardedAdSheetData>& RewardedAdSheetData::Schema() {
    using R = RewardedAdSheetData;
    static const RowSchema<R> schema{
        Column("panelid", &R::panelid).Between(0, limits::kCount),
        Column("resourcetype", &R::resourcetype),
        // An offer of nothing, or one ready again at once, is no offer.
        Column("amount", &R::amount).Between(1, limits::kAmount),
        Column("lastshowntime", &R::lastshowntime),
        Column("cooltime", &R::cooltime).Between(1, limits::kSeconds),
    };
    return schema;
}

void RegisterServicesSheets(engine::Content& content) {
    RegisterSheetLoader<RewardedAdSheet>(content);
}

}  // namespace pixling
