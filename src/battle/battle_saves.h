#pragma once
// The saves the battle triggers: the wave progress when a wave ends, the field objects after a
// pet reward and the currencies after a crystal reward. They write the save manager's own keys,
// so the save manager can take over the slot without changing what is stored.

#include "platform/store/save_store.h"

namespace pixling {

class BigIntegerVariable;
class IntegerVariable;
class ObjectInfoSheet;

class BattleSaves {
public:
    static BattleSaves* instance;

    engine::SaveStore* store = nullptr;
    IntegerVariable* currentWave = nullptr;
    IntegerVariable* bossLevel = nullptr;
    ObjectInfoSheet* objectInfoSheet = nullptr;
    BigIntegerVariable* pixel = nullptr;
    BigIntegerVariable* whitePixel = nullptr;
    BigIntegerVariable* crystal = nullptr;

    virtual ~BattleSaves();

    // "currentWave", "bossLevel".
    virtual void SaveEnem();
    // "objectInfoSheet", then "objectLevel", "objectLastUsed", "objectLastEnded", "objectIsOn".
    virtual void SaveObjects();
    // Restores what SaveObjects wrote; false when nothing of the objects was stored.
    bool LoadObjects();
    // "pixel", "whitePixel", "crystal" (through the save manager when there is one).
    virtual void SaveResources();
};

}  // namespace pixling
