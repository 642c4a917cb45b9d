#pragma once
// Content loaders of the battle's sheets: "ScriptableObject/WaveSheet", ".../BoxSheet",
// ".../BossSheet", ".../ObjectSheet" and ".../ObjectInfoSheet".

#include "battle/boss_sheet.h"
#include "battle/box_sheet.h"
#include "battle/wave_sheet.h"
#include "numbers/object_info_sheet.h"
#include "numbers/object_sheet.h"

namespace engine {
class Content;
}

namespace pixling {

void RegisterBattleSheets(engine::Content& content);

}  // namespace pixling
