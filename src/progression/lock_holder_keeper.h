#pragma once
// The relic slots of the screen, one per scene: puts new unidentified relics into the first
// free slot (a fruit's treasure box, an ad reward), into a given slot or into the identifier
// (restoring a save), and tells the save which slots hold one.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "progression/relic_slots.h"

namespace pixling {

class RelicIdentifier;
class UnidentifedRelicHolder;
class UnidentifiedRelic;

class LockHolderKeeper : public engine::Component, public RelicSlots {
public:
    static LockHolderKeeper* instance;
    static constexpr const char* kRelicTemplate = "Prefabs/UnidentifiedRelic";

    std::vector<UnidentifedRelicHolder*> holders;  // slot index = position here
    RelicIdentifier* identifier = nullptr;
    std::string ur = kRelicTemplate;  // template of an unidentified relic

    // A new relic in the first free slot; false, and nothing made, when every slot is full.
    bool InstantiateUR();
    // A new relic in slot `holder` (restoring a save, an ad reward). A slot that does not exist
    // or already holds one is left as it is.
    void InstantiateUR(int32_t holder) override;
    void InstantiateUROnIdentifier(int32_t loadedCookStarted) override;
    void BringIdentificationToNow(int32_t now) override;

    std::vector<int32_t> OccupiedHolders() const override;
    // The identifier relic's start second, or kNoCook when it holds none.
    int32_t CookStarted() const override;
    int FreeSlots() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ReadHolders();
    UnidentifiedRelic* Make(UnidentifedRelicHolder& slot);
};

}  // namespace pixling
