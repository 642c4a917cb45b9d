#pragma once
// Moves between the two's-complement word store and unsigned limb magnitudes, and the
// fast path for values that fit a machine integer. Internal to the numbers library.

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "numbers/big_integer.h"
#include "numbers/digits_array.h"
#include "numbers/limbs.h"

namespace pixling {

// Makes values from stores the library computed itself (normalised, with the spare word).
struct BigIntegerMaker {
    static BigInteger Adopt(DigitsArray&& digits) {
        assert(IsNormalised(digits));
        return BigInteger(std::move(digits), BigInteger::Normalised{});
    }
    // The store of a value being made, for filling it in place (no copy of the finished store).
    static DigitsArray& Store(BigInteger& value) { return value.m_digits; }
    // What the stored-form constructor would keep unchanged (checked in debug builds).
    static bool IsNormalised(const DigitsArray& digits) {
        DigitsArray copy(digits);
        copy.Normalize();
        const DigitsArray::Word sign = digits.IsNegative() ? DigitsArray::AllBits : 0;
        for (int32_t i = digits.DataUsed(); i < digits.Length(); ++i) {
            if (digits.Data()[i] != sign) return false;
        }
        return copy.DataUsed() == digits.DataUsed() && digits.DataUsed() >= 1 &&
               (sign == 0 || digits.Length() >= 2);
    }
};

}  // namespace pixling

namespace pixling::words {

// Writes |value| into out[0 .. (used + 1) / 2) and returns the trimmed limb count (at least 1).
static_assert(std::endian::native == std::endian::little);

inline int32_t LoadMagnitude(const DigitsArray& value, limbs::Limb* out) {
    int32_t used = value.DataUsed();
    const DigitsArray::Word* w = value.Data();
    bool negative = value.IsNegative();
    // Two words make one limb (little-endian); an odd last word is widened with the sign.
    int32_t pairs = used / 2;
    // Fixed-size copies for the few limbs most values have, the library call for longer ones.
    if (pairs <= 4) {
        for (int32_t i = 0; i < pairs; ++i) std::memcpy(out + i, w + 2 * i, sizeof(limbs::Limb));
    } else {
        std::memcpy(out, w, sizeof(limbs::Limb) * static_cast<size_t>(pairs));
    }
    int32_t count = pairs;
    if (used & 1) {
        limbs::Limb high = negative ? DigitsArray::AllBits : 0;
        out[count++] = limbs::Limb{w[used - 1]} | (high << 32);
    }
    if (negative) {
        limbs::Limb carry = 1;
        for (int32_t i = 0; i < count; ++i) {
            limbs::Limb x = ~out[i] + carry;
            carry = carry & (x == 0);
            out[i] = x;
        }
    }
    while (count > 1 && out[count - 1] == 0) --count;
    return count;
}

// |value| as trimmed limbs.
void MagnitudeOf(const DigitsArray& value, limbs::Buffer& out);
// The value with magnitude limbs[0 .. count) and the given sign, with its spare word.
DigitsArray FromLimbs(const limbs::Limb* limbs, int32_t count, bool negative);
// The same, made in `out`.
void FromLimbsInto(DigitsArray& out, const limbs::Limb* limbs, int32_t count, bool negative);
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

// A value whose magnitude fits 64 bits, as magnitude and sign.
struct Small {
    uint64_t magnitude;
    bool negative;
};

// True when |value| < 2^64; such operands take native arithmetic.
inline bool AsSmall(const DigitsArray& value, Small& out) {
    int32_t used = value.DataUsed();
    if (used > 3) return false;
    if (!value.IsNegative()) {
        if (used == 3) return false;  // normalised, so at least 2^64
        out = {(uint64_t{value.WordAt(1)} << 32) | value.Data()[0], false};
        return true;
    }
    using Wide = unsigned __int128;
    Wide bits = (Wide{DigitsArray::AllBits} << 96) | (Wide{value.WordAt(2)} << 64) |
                (Wide{value.WordAt(1)} << 32) | value.WordAt(0);
    Wide magnitude = -bits;
    if ((magnitude >> 64) != 0) return false;
    out = {static_cast<uint64_t>(magnitude), true};
    return true;
}

// The value with the given magnitude and sign, made for four words at most.
DigitsArray FromWideMagnitude(unsigned __int128 magnitude, bool negative);

}  // namespace pixling::words
