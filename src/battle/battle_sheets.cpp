/*
 * Registers one loader per battle sheet type with the given content; a new sheet type needs its
 * own line here.
 */
#include "battle/battle_sheets.h"

#include "numbers/sheet_loader.h"

namespace pixling {

void RegisterBattleSheets(engine::Content& content) {
    RegisterSheetLoader<WaveSheet>(content);
    RegisterSheetLoader<BoxSheet>(content);
    RegisterSheetLoader<BossSheet>(content);
    RegisterSheetLoader<ObjectSheet>(content);
    RegisterSheetLoader<ObjectInfoSheet>(content);
}

}  // namespace pixling
