/*
 * Registers one loader per sheet type with the content registry it is given.
 */
#include "numbers/number_sheets.h"

#include "numbers/sheet_loader.h"

namespace pixling {

void RegisterNumberSheets(engine::Content& content) {
    RegisterSheetLoader<AbilitySheet>(content);
    RegisterSheetLoader<SkillSheet>(content);
    RegisterSheetLoader<RelicSheet>(content);
}

}  // namespace pixling
