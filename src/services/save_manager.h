#pragma once
// Writes the game's progress to the save store at the moments the game
// chooses (purchases, wave ends, relic and character changes, the exit
// prompt); never on a timer. Only the groups the battle needs so far are here.
//
// Set the references while building the scene; the manager registers itself
// in `instance` when created. A missing reference skips its keys.

#include <functional>

#include "platform/core/component.h"

namespace engine {
class SaveStore;
}

namespace pixling {

class AbilitySheet;
class BigIntegerVariable;
class CharacterData;
class Evol;
class IntegerList;
class RelicSheet;
class SkillSheet;

class SaveManager : public engine::Component {
public:
    static SaveManager* instance;

    engine::SaveStore* store = nullptr;
    CharacterData* characterData = nullptr;
    Evol* evolSheet = nullptr;
    IntegerList* collected = nullptr;
    RelicSheet* relicSheet = nullptr;
    BigIntegerVariable* pixel = nullptr;
    BigIntegerVariable* whitePixel = nullptr;
    BigIntegerVariable* crystal = nullptr;
    AbilitySheet* abilitySheet = nullptr;
    SkillSheet* skillSheet = nullptr;
    // The field objects' rows live with the battle, which lends their save and their load
    // (the load then shows the owned objects).
    std::function<void()> saveObjects;
    std::function<void()> loadObjects;

    // "characterData", "opened" (claimed evolution rewards) and "collected".
    void SaveCharacter();
    // "relicSheet": the level of every relic row.
    void SaveRelics();
    // "pixel", "whitePixel", "crystal".
    void SaveResources();
    // "abilitySheet": the level of every ability row (after an ability purchase).
    void SaveRealAbilities();
    // "skillLevel", "skillLastUsed", "skillLastEnded", "skillIsOn".
    void SaveSkills();
    // "objectInfoSheet", then "objectLevel", "objectLastUsed", "objectLastEnded", "objectIsOn".
    void SaveObjects();
    // What the exit prompt writes before the program may quit.
    void SaveOnExit();

    // Restores what the groups above wrote; missing keys keep the values the content gives.
    void LoadCharacter();
    void LoadRelics();
    void LoadResources();
    // The ability and skill levels and the field objects; shows the owned objects.
    void LoadAbilities();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace pixling
