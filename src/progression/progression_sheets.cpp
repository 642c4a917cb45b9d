/*
 * Registers a content loader for each of the four progression sheets, so that their data can be
 * loaded.
 */
#include "progression/progression_sheets.h"

#include "numbers/sheet_loader.h"

namespace pixling {

void RegisterProgressionSheets(engine::Content& content) {
    RegisterSheetLoader<GotchaSheet>(content);
    RegisterSheetLoader<TutorialSheet>(content);
    RegisterSheetLoader<ExchangeSheet>(content);
    RegisterSheetLoader<AchieveSheet>(content);
}

}  // namespace pixling
