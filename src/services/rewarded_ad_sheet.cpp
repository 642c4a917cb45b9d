#include "services/rewarded_ad_sheet.h"

#include "numbers/sheet_loader.h"

namespace pixling {

const RowSchema<RewardedAdSheetData>& RewardedAdSheetData::Schema() {
    using R = RewardedAdSheetData;
    static const RowSchema<R> schema{
        Column("panelid", &R::panelid),
        Column("resourcetype", &R::resourcetype),
        Column("amount", &R::amount).AtLeast(0),
        Column("lastshowntime", &R::lastshowntime),
        Column("cooltime", &R::cooltime).AtLeast(0),
    };
    return schema;
}

void RegisterServicesSheets(engine::Content& content) {
    RegisterSheetLoader<RewardedAdSheet>(content);
}

}  // namespace pixling
