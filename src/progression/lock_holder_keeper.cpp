/*
 * Fills relic slots and reports on them, for new rewards and for saves. A slot's index is its
 * position in `holders`, which is rebuilt from the hierarchy on creation and before each search
 * for a free slot. The other methods use the list as last read. The identifier is handled apart
 * from the slots, and its relic also carries a start time.
 */
#include "progression/lock_holder_keeper.h"

#include "economy/game_clock.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "progression/relic_identifier.h"
#include "progression/unidentified_relic.h"

namespace pixling {

LockHolderKeeper* LockHolderKeeper::instance = nullptr;

void LockHolderKeeper::OnCreate() {
    instance = this;
    // Read at once, so that calls by index find the slots before the first search for a free one.
    ReadHolders();
}

void LockHolderKeeper::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The slots below the keeper that are shown, in hierarchy order; the screen they are on may be
// closed. The identifier is not one of them.
void LockHolderKeeper::ReadHolders() {
    holders.clear();
    for (UnidentifedRelicHolder* slot :
         GetObject().GetComponentsInChildren<UnidentifedRelicHolder>(true)) {
        // The cast also catches an identifier when the `identifier` field is unset or points to
        // another one.
        if (slot == identifier || dynamic_cast<RelicIdentifier*>(slot)) continue;
        // A hidden slot takes no index: with the second of three hidden, the third becomes index
        // 1.
        if (!slot->GetObject().ActiveSelf()) continue;
        holders.push_back(slot);
    }
}

UnidentifiedRelic* LockHolderKeeper::Make(UnidentifedRelicHolder& slot) {
    engine::Object* made = GetScene().Instantiate(ur, &slot.GetObject());
    auto* relic = made->GetComponent<UnidentifiedRelic>();
    if (!relic) {
        // Removed before throwing, so the failed object does not stay behind under the slot.
        GetScene().Destroy(made);
        throw std::logic_error("the template '" + ur + "' makes no unidentified relic");
    }
    slot.SetConnected(relic);
    return relic;
}

bool LockHolderKeeper::InstantiateUR() {
    // Read again because slots may have been shown or hidden since. With slots 0 and 2 filled, the
    // new relic goes to slot 1.
    ReadHolders();
    for (UnidentifedRelicHolder* slot : holders) {
        if (!slot->Connected()) {
            Make(*slot);
            return true;
        }
    }
    return false;
}

void LockHolderKeeper::InstantiateUR(int32_t holder) {
    // With three slots, -1 and 3 are both ignored without an error.
    if (holder < 0 || static_cast<size_t>(holder) >= holders.size()) return;
    UnidentifedRelicHolder& slot = *holders[static_cast<size_t>(holder)];
    // A save names each slot once; a slot that is already filled keeps its relic.
    if (!slot.Connected()) Make(slot);
}

void LockHolderKeeper::InstantiateUROnIdentifier(int32_t loadedCookStarted) {
    if (!identifier || identifier->Connected()) return;
    // Make only creates and connects the relic; the saved start time is put on it afterwards.
    Make(*identifier)->CookStartedTime = loadedCookStarted;
}

void LockHolderKeeper::BringIdentificationToNow(int32_t now) {
    UnidentifiedRelic* relic = identifier ? identifier->Connected() : nullptr;
    // A relic that was never started keeps its marker, which is not a time to be adjusted.
    if (!relic || relic->CookStartedTime == UnidentifiedRelic::kNeverStarted) return;
    relic->CookStartedTime = StampAtMostNow(relic->CookStartedTime, now);
}

std::vector<int32_t> LockHolderKeeper::OccupiedHolders() const {
    std::vector<int32_t> occupied;
    for (size_t i = 0; i < holders.size(); ++i) {
        // Indices come out in ascending order: slots 0 and 2 filled gives {0, 2}. They fit
        // InstantiateUR(holder) as long as the same slots are shown.
        if (holders[i]->Connected()) occupied.push_back(static_cast<int32_t>(i));
    }
    return occupied;
}

int32_t LockHolderKeeper::CookStarted() const {
    // kNoCook stands for an empty identifier; a relic waiting inside unstarted reports its own
    // kNeverStarted instead.
    if (!identifier || !identifier->Connected()) return kNoCook;
    return identifier->Connected()->CookStartedTime;
}

int LockHolderKeeper::FreeSlots() const {
    int free = 0;
    // Counts the list as last read, so a slot shown since then is not included.
    for (UnidentifedRelicHolder* slot : holders) free += slot->Connected() ? 0 : 1;
    return free;
}

}  // namespace pixling
