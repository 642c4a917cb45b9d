#pragma once
// Slots addressed by index and reused once released: a handle is an index and
// a generation, and finished work leaves no hole behind.

#include <cstdint>
#include <vector>

namespace engine {

// The index of a released slot, else of a new default slot at the end.
template <class Slot>
uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& released) {
    if (!released.empty()) {
        const uint32_t index = released.back();
        released.pop_back();
        return index;
    }
    slots.emplace_back();
    return static_cast<uint32_t>(slots.size() - 1);
}

}  // namespace engine
