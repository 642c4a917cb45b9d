#pragma once
// Moves between the two's-complement word store and unsigned limb magnitudes, and the
// fast path for values that fit a machine integer. Internal to the numbers library.

#include <cstdint>

#include "numbers/digits_array.h"
#include "numbers/limbs.h"

namespace pixling::words {

// |value| as trimmed limbs.
void MagnitudeOf(const DigitsArray& value, limbs::Buffer& out);
// The value with magnitude `magnitude` and the given sign, normalised, with its spare word.
DigitsArray FromMagnitude(const limbs::Buffer& magnitude, bool negative);

// True when the value fits a signed 64-bit integer; stores it in `out`.
inline bool FitsInt64(const DigitsArray& value, int64_t& out) {
    if (value.DataUsed() > 2) return false;
    uint64_t hi = value.WordAt(1);
    if (!value.IsNegative() && (hi & DigitsArray::HiBitSet)) return false;
    out = static_cast<int64_t>((hi << 32) | value.WordAt(0));
    return true;
}

}  // namespace pixling::words
