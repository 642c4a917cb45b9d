/*
 * Ties the sheet's column names to the fields of an offer row, with value ranges for some of them,
 * and registers the sheet's loader.
 */
#include "services/rewarded_ad_sheet.h"

#include "numbers/sheet_loader.h"

namespace pixling {

const RowSchema<RewardedAdSheetData>& RewardedAdSheetData::Schema() {
    using R = RewardedAdSheetData;
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const RowSchema<R> schema{
        Column("panelid", &R::panelid).Between(0, limits::kCount),
        Column("resourcetype", &R::resourcetype),
        Column("amount", &R::amount).Between(0, limits::kAmount),
        Column("lastshowntime", &R::lastshowntime),
        Column("cooltime", &R::cooltime).Between(0, limits::kSeconds),
    };
    return schema;
}

void RegisterServicesSheets(engine::Content& content) {
    RegisterSheetLoader<RewardedAdSheet>(content);
}

}  // namespace pixling
