#pragma once
// Content loaders of the ability, skill and relic sheets ("ScriptableObject/AbilitySheet",
// "ScriptableObject/SkillSheet", "ScriptableObject/RelicSheet").

#include "numbers/ability_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"

namespace engine {
class Content;
}

namespace pixling {

void RegisterNumberSheets(engine::Content& content);

}  // namespace pixling
