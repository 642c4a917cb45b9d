#pragma once
// How the save manager reaches the field objects' rows.

#include "platform/store/save_store.h"
#include "services/save_manager.h"

namespace pixling {

class ObjectInfoSheet;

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
