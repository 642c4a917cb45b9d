#pragma once
// The menu buttons that stay locked until a tutorial has been shown, by the text key of the
// button's name: the key a tutorial row gives as its buttonname. The menu's button locks and
// the content check both go by this list.

#include <array>
#include <string_view>

namespace pixling {

inline constexpr std::array<std::string_view, 12> kLockedFeatures = {
    "ButtonBattle",       // the fight button of the battle field
    "ButtonPower",        // the power ability list
    "ButtonGrowth",       // the growth ability list
    "ButtonSkill",        // the skill list
    "ButtonPet",          // the field-object list
    "ButtonRelic",        // relics and their identification
    "ButtonCollection",   // the collection of looks
    "ButtonCharacter",    // the character select list
    "ButtonExchange",     // the exchange list
    "ButtonAchievement",  // the achievement list
    "ButtonAd",           // the rewarded ad list
    "ButtonHunt",         // the boss hunt
};

}  // namespace pixling
