#pragma once
// The slots that hold unidentified relics and the identifier's slot, as the save reaches them.

#include <cstdint>
#include <vector>

namespace pixling {

class RelicSlots {
public:
    // The identifier's stored start second when it holds no relic.
    static constexpr int32_t kNoCook = -10;

    virtual ~RelicSlots() = default;
    // Indices, ascending, of the holders whose relic is present.
    virtual std::vector<int32_t> OccupiedHolders() const = 0;
    // CookStartedTime of the relic on the identifier, or kNoCook when it holds none.
    virtual int32_t CookStarted() const = 0;
    virtual void InstantiateUR(int32_t holder) = 0;
    virtual void InstantiateUROnIdentifier(int32_t cookStarted) = 0;
    // The relic on the identifier started now (its start lay ahead of the clock).
    virtual void BringIdentificationToNow(int32_t now) { (void)now; }
};

}  // namespace pixling
