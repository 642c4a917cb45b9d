#pragma once
// The saves the battle triggers: the wave progress when a wave ends, the field objects after a
// pet reward and the currencies after a crystal reward. With a save manager in the scene they go
// through it; without one (tests of the battle alone) they write the same keys themselves.
//
// ObjectInfoSaves is how the save manager reaches the field objects' rows.

#include "platform/store/save_store.h"
#include "services/save_manager.h"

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
    // "pixel", "whitePixel", "crystal".
    virtual void SaveResources();
};

// The object-information sheet as the save manager keeps it: the whole sheet under
// "objectInfoSheet" and its rows' level, timing and switch as positional lists.
class ObjectInfoSaves final : public ObjectSaves {
public:
    ObjectInfoSheet* sheet = nullptr;

    void SaveObjects(engine::SaveStore& store) override;
    void SaveObjectTimes(engine::SaveStore& store) override;
    bool LoadObjects(const engine::SaveStore& store) override;
    std::vector<int32_t> ObjectLevels() const override;
    void SetObjectLevel(size_t row, int32_t level) override;
    bool BringStampsToNow(int32_t now) override;
};

}  // namespace pixling
