#include "numbers/word_conversions.h"

#include <bit>
#include <cstring>

namespace pixling::words {

void MagnitudeOf(const DigitsArray& value, limbs::Buffer& out) {
    int32_t used = value.DataUsed();
    int32_t limbCount = (used + 1) / 2;
    bool negative = value.IsNegative();
    out.Resize(0);
    out.Resize(limbCount);
    if (negative) std::memset(out.Data(), 0xFF, sizeof(limbs::Limb) * static_cast<size_t>(limbCount));
    // Words are least significant first, so on a little-endian machine two words are one limb.
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(out.Data(), value.Data(), sizeof(DigitsArray::Word) * static_cast<size_t>(used));
    if (negative) {
        limbs::Limb carry = 1;
        for (int32_t i = 0; i < limbCount; ++i) {
            limbs::Limb x = ~out[i] + carry;
            carry = (carry && x == 0) ? 1 : 0;
            out[i] = x;
        }
    }
    out.Trim();
}

DigitsArray FromMagnitude(const limbs::Buffer& magnitude, bool negative) {
    int32_t size = magnitude.Size();
    while (size > 1 && magnitude[size - 1] == 0) --size;
    if (size == 0 || (size == 1 && magnitude[0] == 0)) return DigitsArray();
    int32_t wordCount = size * 2;
    if (wordCount > 1 && (magnitude[size - 1] >> 32) == 0) --wordCount;
    DigitsArray result(wordCount + 1);
    DigitsArray::Word* data = result.MutableData();
    std::memcpy(data, magnitude.Data(), sizeof(DigitsArray::Word) * static_cast<size_t>(wordCount));
    if (negative) {
        uint32_t carry = 1;
        for (int32_t i = 0; i <= wordCount; ++i) {
            uint32_t x = ~data[i] + carry;
            carry = (carry && x == 0) ? 1 : 0;
            data[i] = x;
        }
    }
    result.Normalize();
    return result;
}

DigitsArray FromWideMagnitude(unsigned __int128 magnitude, bool negative) {
    if (negative) magnitude = -magnitude;
    // Four words of the magnitude and the sign word, in two's complement.
    DigitsArray result(5);
    DigitsArray::Word* data = result.MutableData();
    for (int i = 0; i < 4; ++i) data[i] = static_cast<DigitsArray::Word>(magnitude >> (32 * i));
    data[4] = negative && magnitude != 0 ? DigitsArray::AllBits : 0;
    result.Normalize();
    result.Trim();
    return result;
}

}  // namespace pixling::words
