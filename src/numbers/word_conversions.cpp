#include "numbers/word_conversions.h"

#include <bit>
#include <cstring>

namespace pixling::words {

void MagnitudeOf(const DigitsArray& value, limbs::Buffer& out) {
    out.ResizeForOverwrite((value.DataUsed() + 1) / 2);
    out.Resize(LoadMagnitude(value, out.Data()));
}

DigitsArray FromLimbs(const limbs::Limb* limb, int32_t size, bool negative) {
    DigitsArray result;
    FromLimbsInto(result, limb, size, negative);
    return result;
}

void FromLimbsInto(DigitsArray& result, const limbs::Limb* limb, int32_t size, bool negative) {
    while (size > 1 && limb[size - 1] == 0) --size;
    if (size == 0 || (size == 1 && limb[0] == 0)) {
        result = DigitsArray();
        return;
    }
    int32_t wordCount = size * 2;
    if ((limb[size - 1] >> 32) == 0) --wordCount;
    // The words and the spare sign word.
    DigitsArray::Word* data = result.Refill(wordCount + 1);
    // Little-endian: the limbs' bytes are the words in order. Limb by limb, as fixed-size
    // copies, is quicker than a library call for the few limbs most values have; a top limb of
    // one word spills its zero half into the spare word, which is set below anyway.
    if (size <= 4) {
        for (int32_t i = 0; i < size; ++i) std::memcpy(data + 2 * i, limb + i, sizeof(limbs::Limb));
    } else {
        std::memcpy(data, limb, sizeof(limbs::Limb) * static_cast<size_t>(size));
    }
    data[wordCount] = 0;
    if (!negative) {
        // The top word is not zero and the spare word is: already normalised.
        result.SetDataUsedUnchecked(wordCount);
        return;
    }
    uint32_t carry = 1;
    for (int32_t i = 0; i <= wordCount; ++i) {
        uint32_t x = ~data[i] + carry;
        carry = carry & (x == 0);
        data[i] = x;
    }
    result.Normalize();
}

DigitsArray FromMagnitude(const limbs::Buffer& magnitude, bool negative) {
    return FromLimbs(magnitude.Data(), magnitude.Size(), negative);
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
