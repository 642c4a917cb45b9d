#pragma once
// Writes the game's progress to the save store at the moments the game
// chooses (purchases, wave ends, relic and character changes, the exit
// prompt); never on a timer. Only the groups the battle needs so far are here.
//
// Set the references while building the scene; the manager registers itself
// in `instance` when created. A missing reference skips its keys.

#include "platform/core/component.h"

namespace engine {
class SaveStore;
}

namespace pixling {

class BigIntegerVariable;
class CharacterData;
class Evol;
class IntegerList;
class RelicSheet;
class Timer;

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
    Timer* timer = nullptr;

    // "characterData", "opened" (claimed evolution rewards) and "collected".
    void SaveCharacter();
    // "relicSheet": the level of every relic row.
    void SaveRelics();
    // "pixel", "whitePixel", "crystal".
    void SaveResources();
    // "lastExit": the clock second of this save; the rest reward counts the time away from it.
    void SaveTime();
    // What the exit prompt writes before the program may quit.
    void SaveOnExit();

    // Restores what the groups above wrote; missing keys keep the values the content gives.
    void LoadCharacter();
    void LoadRelics();
    void LoadResources();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace pixling
