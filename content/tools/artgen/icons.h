#pragma once
// Every "Icon/..." picture: abilities, skills, relic families, achievements,
// exchange offers, the currencies per stage, the diamond, the mystery relic
// and the battle icon per stage.

#include "assets.h"

namespace artgen {

constexpr int kAbilityIcons = 14;     // "Icon/ability1".."ability14", by ability type + 1
constexpr int kSkillIcons = 5;        // "Icon/skill1".."skill5", by skill row + 1
constexpr int kRelicIcons = 24;       // "Icon/relic1".."relic24", by family + 1
constexpr int kAchievementIcons = 8;  // "Icon/achievement1".."achievement8", by row + 1
constexpr int kExchangeIcons = 6;     // "Icon/exchange0".."exchange5", by row

void WriteIcons(Assets& assets);
// The pixel, coin and battle icons per stage, the diamond and the mystery relic.
void WriteCurrencyIcons(Assets& assets);

}  // namespace artgen
