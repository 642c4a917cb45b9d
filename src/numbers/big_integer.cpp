// Arithmetic and comparison. Addition, subtraction and negation work on the two's-complement
// words directly; multiplication and division on limb magnitudes. Operands that fit 64 bits
// take native arithmetic and stay in the inline buffer.

#include "numbers/big_integer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <ostream>

#include "numbers/errors.h"
#include "numbers/limbs.h"
#include "numbers/word_conversions.h"

namespace pixling {

namespace {

using Word = DigitsArray::Word;
using Wide = __int128;

// Pow refuses results above this many bits (about 315 000 decimal digits) as an overflow:
// squaring beyond it would stall the game for seconds, and no amount it shows comes near.
constexpr int64_t kMaxBits = int64_t{1} << 20;

// The word that stands for everything above the used words: all ones for a negative value, zero
// otherwise. AddWords extends the shorter operand with it.
Word SignWord(const DigitsArray& d) {
    return d.IsNegative() ? DigitsArray::AllBits : 0;
}

BigInteger FromWide(unsigned __int128 magnitude, bool negative) {
    // Magnitudes up to INT64_MAX go through the machine-integer constructor, where negating v
    // cannot overflow. A magnitude of 2^63 or more, the one of INT64_MIN included, takes the wide
    // route. Zero with `negative` set still gives plain zero here, because -0 is 0.
    if (magnitude <= static_cast<uint64_t>(INT64_MAX)) {
        int64_t v = static_cast<int64_t>(magnitude);
        return BigInteger(negative ? -v : v);
    }
    return BigIntegerMaker::Adopt(words::FromWideMagnitude(magnitude, negative));
}

BigInteger FromSigned(Wide value) {
    // The conversion to unsigned comes before the negation, so the magnitude is formed in unsigned
    // arithmetic, which cannot overflow.
    bool negative = value < 0;
    return FromWide(
        negative ? -static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value),
        negative);
}

// Widened before negating: a magnitude may use all 64 bits, which an int64_t could not hold with a
// sign.
Wide Signed(const words::Small& s) {
    return s.negative ? -static_cast<Wide>(s.magnitude) : static_cast<Wide>(s.magnitude);
}

// a + b, or a - b computed as a + ~b + 1, made in place.
BigInteger AddWords(const DigitsArray& a, const DigitsArray& b, bool subtract) {
    // With equal counts `a` counts as the longer one; both middle loops are then empty, so the
    // choice has no effect on the result.
    const DigitsArray& longer = a.DataUsed() >= b.DataUsed() ? a : b;
    int32_t shortUsed = std::min(a.DataUsed(), b.DataUsed());
    int32_t longUsed = longer.DataUsed();
    // Two words beyond the longer operand: one for the carry, one spare for the sign.
    int32_t length = longUsed + 2;
    BigInteger value;
    DigitsArray& result = BigIntegerMaker::Store(value);
    Word* r = result.Refill(length);
    const Word* pa = a.Data();
    const Word* pb = b.Data();
    // XOR with all ones inverts each word of b and the starting carry supplies the + 1; for an
    // addition both are neutral. In one word, 5 - 7 is 5 + 0xFFFFFFF8 + 1 = 0xFFFFFFFE with no
    // carry, and the extension words add up to all ones, so the result reads as -2.
    Word flip = subtract ? DigitsArray::AllBits : 0;
    Word extA = SignWord(a);
    // The extension of b must be inverted along with its words, or a subtraction would go wrong
    // above b's used words.
    Word extB = SignWord(b) ^ flip;
    uint64_t carry = subtract ? 1 : 0;
    int32_t i = 0;
    for (; i < shortUsed; ++i) {
        uint64_t s = uint64_t{pa[i]} + (pb[i] ^ flip) + carry;
        r[i] = static_cast<Word>(s);
        // Two 32-bit words plus a carry of 1 come to at most 2^33 - 1, so the carry stays 0 or 1.
        carry = s >> 32;
    }
    if (&longer == &a) {
        for (; i < longUsed; ++i) {
            uint64_t s = uint64_t{pa[i]} + extB + carry;
            r[i] = static_cast<Word>(s);
            carry = s >> 32;
        }
    } else {
        for (; i < longUsed; ++i) {
            uint64_t s = uint64_t{extA} + (pb[i] ^ flip) + carry;
            r[i] = static_cast<Word>(s);
            carry = s >> 32;
        }
    }
    // Both operands are down to their sign words here; these last two words take the final carry
    // and settle the sign of the result.
    for (; i < length; ++i) {
        uint64_t s = uint64_t{extA} + extB + carry;
        r[i] = static_cast<Word>(s);
        carry = s >> 32;
    }
    result.Normalize();
    result.Trim();
    return value;
}

// Counted in limbs of two words each; operator* compares the operands' word counts with twice this
// number before it chooses the stack.
constexpr int32_t kStackLimbs = 16;

// Up to 32 words each: magnitudes and product on the stack, the result made in place.
BigInteger MultiplyOnStack(const DigitsArray& a, const DigitsArray& b, bool negative) {
    limbs::Limb x[kStackLimbs], y[kStackLimbs], product[2 * kStackLimbs];
    int32_t xn = words::LoadMagnitude(a, x);
    int32_t yn = words::LoadMagnitude(b, y);
    limbs::MultiplyInto(x, xn, y, yn, product);
    BigInteger result;
    words::FromLimbsInto(BigIntegerMaker::Store(result), product, xn + yn, negative);
    return result;
}

// Runs before the 64-bit shortcut in / and %, since a native division by zero is undefined
// behaviour.
void CheckDivisor(const BigInteger& divisor) {
    if (divisor.IsZero()) throw DivideByZeroError();
}

// Quotient and remainder of the truncating division, on magnitudes.
void DivideMagnitudes(const BigInteger& a, const BigInteger& b, BigInteger* q, BigInteger* r) {
    // Either output may be null and is then not computed. The quotient is negative when the signs
    // differ and the remainder follows the dividend, so q * b + r gives a back: -7 by 2 is -3 with
    // remainder -1.
    limbs::Buffer ma, mb, mq, mr;
    words::MagnitudeOf(a.Digits(), ma);
    words::MagnitudeOf(b.Digits(), mb);
    limbs::Divide(ma, mb, q ? &mq : nullptr, r ? &mr : nullptr);
    if (q) {
        words::FromLimbsInto(BigIntegerMaker::Store(*q), mq.Data(), mq.Size(),
                             a.IsNegative() != b.IsNegative());
    }
    if (r) words::FromLimbsInto(BigIntegerMaker::Store(*r), mr.Data(), mr.Size(), a.IsNegative());
}

}  // namespace

void BigInteger::AssignSigned(int64_t number) {
    // Made for three words, like every value built from a machine integer.
    m_digits = DigitsArray(4);
    Word* data = m_digits.MutableData();
    uint64_t bits = static_cast<uint64_t>(number);
    Word sign = number < 0 ? DigitsArray::AllBits : 0;
    data[0] = static_cast<Word>(bits);
    data[1] = static_cast<Word>(bits >> 32);
    // The sign fills both upper words, so -1 becomes four words of all ones and 1 becomes 1, 0, 0,
    // 0.
    data[2] = sign;
    data[3] = sign;
    m_digits.Normalize();
}

void BigInteger::AssignUnsigned(uint64_t number) {
    m_digits = DigitsArray(4);
    // Only the low two words are written; the upper two have to be zero from construction. Without
    // them UINT64_MAX, whose low words are all ones, would read as -1.
    Word* data = m_digits.MutableData();
    data[0] = static_cast<Word>(number);
    data[1] = static_cast<Word>(number >> 32);
    m_digits.Normalize();
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    // Both magnitudes are below 2^64, so the 128-bit sum cannot overflow.
    words::Small x, y;
    if (words::AsSmall(a.m_digits, x) && words::AsSmall(b.m_digits, y))
        return FromSigned(Signed(x) + Signed(y));
    return AddWords(a.m_digits, b.m_digits, false);
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    words::Small x, y;
    if (words::AsSmall(a.m_digits, x) && words::AsSmall(b.m_digits, y))
        return FromSigned(Signed(x) - Signed(y));
    return AddWords(a.m_digits, b.m_digits, true);
}

BigInteger BigInteger::operator-() const {
    words::Small x;
    // The test of the magnitude keeps zero from being flagged as negative.
    if (words::AsSmall(m_digits, x)) return FromWide(x.magnitude, !x.negative && x.magnitude);
    int32_t used = m_digits.DataUsed();
    DigitsArray result(used + 1, DigitsArray::Uninitialized{});
    Word* r = result.MutableData();
    uint64_t carry = 1;
    // Inverts and adds one, as two's complement requires. The bound includes the word above the
    // used ones, which carries the new sign; the array starts uninitialised, so each of its used +
    // 1 words must be written.
    for (int32_t i = 0; i <= used; ++i) {
        uint64_t s = uint64_t{static_cast<Word>(~m_digits.WordAt(i))} + carry;
        r[i] = static_cast<Word>(s);
        carry = s >> 32;
    }
    result.Normalize();
    result.Trim();
    return BigIntegerMaker::Adopt(std::move(result));
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    words::Small x, y;
    if (words::AsSmall(a.m_digits, x) && words::AsSmall(b.m_digits, y))
        return FromWide(static_cast<unsigned __int128>(x.magnitude) * y.magnitude,
                        x.negative != y.negative);
    // Beyond 64 bits the sign is worked out apart, because the limb routines see only magnitudes.
    bool negative = a.IsNegative() != b.IsNegative();
    if (a.m_digits.DataUsed() <= 2 * kStackLimbs && b.m_digits.DataUsed() <= 2 * kStackLimbs)
        return MultiplyOnStack(a.m_digits, b.m_digits, negative);
    limbs::Buffer ma, mb, product;
    words::MagnitudeOf(a.m_digits, ma);
    words::MagnitudeOf(b.m_digits, mb);
    limbs::Multiply(ma, mb, product);
    return BigIntegerMaker::Adopt(words::FromMagnitude(product, negative));
}

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    CheckDivisor(b);
    words::Small x, y;
    if (words::AsSmall(a.m_digits, x) && words::AsSmall(b.m_digits, y))
        return FromWide(x.magnitude / y.magnitude, x.negative != y.negative);
    BigInteger q;
    DivideMagnitudes(a, b, &q, nullptr);
    return q;
}

BigInteger operator%(const BigInteger& a, const BigInteger& b) {
    CheckDivisor(b);
    words::Small x, y;
    if (words::AsSmall(a.m_digits, x) && words::AsSmall(b.m_digits, y))
        return FromWide(x.magnitude % y.magnitude, x.negative);
    BigInteger r;
    DivideMagnitudes(a, b, nullptr, &r);
    return r;
}

bool operator==(const BigInteger& a, const BigInteger& b) {
    const DigitsArray& x = a.m_digits;
    const DigitsArray& y = b.m_digits;
    // Depends on both values being normalised: equal numbers then have equal counts, while array
    // lengths may differ and are ignored. The sign has to be compared too, since 5 and 5 - 2^32
    // have the same lowest word and differ only above it.
    return x.IsNegative() == y.IsNegative() && x.DataUsed() == y.DataUsed() &&
           std::memcmp(x.Data(), y.Data(), sizeof(Word) * static_cast<size_t>(x.DataUsed())) == 0;
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    const DigitsArray& x = a.m_digits;
    const DigitsArray& y = b.m_digits;
    // Also flips the word-count test below: among negative values the one with more words is the
    // smaller.
    bool negative = x.IsNegative();
    if (negative != y.IsNegative())
        return negative ? std::strong_ordering::less : std::strong_ordering::greater;
    // Normalised values of one sign: more used words means a larger magnitude.
    if (x.DataUsed() != y.DataUsed())
        return (x.DataUsed() < y.DataUsed()) != negative ? std::strong_ordering::less
                                                         : std::strong_ordering::greater;
    // Same sign and width: two's-complement words order like unsigned ones, and two of them
    // (little-endian) like one 64-bit number, so the top pairs are compared at once.
    const Word* p = x.Data();
    const Word* q = y.Data();
    int32_t i = x.DataUsed();
    for (; i >= 2; i -= 2) {
        uint64_t u, v;
        // Copied rather than read through a cast pointer, as the pair may not be aligned for 64
        // bits.
        std::memcpy(&u, p + i - 2, sizeof u);
        std::memcpy(&v, q + i - 2, sizeof v);
        if (u != v) return u < v ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    // An odd count leaves the lowest word over: three words are compared as words 2 and 1
    // together, then word 0.
    if (i == 1 && p[0] != q[0])
        return p[0] < q[0] ? std::strong_ordering::less : std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

BigInteger BigInteger::Pow(const BigInteger& power) const {
    if (power.IsNegative())
        throw ArgumentOutOfRangeError("power", "Currently negative exponents are not supported");
    // The order of these exits matters. Power 0 comes first, so 0 to the power 0 is 1. Bases 0, 1
    // and -1 leave before the size check, so they accept exponents of any size, even beyond 64
    // bits.
    if (power.IsZero()) return BigInteger(1);
    if (IsZero() || *this == BigInteger(1)) return *this;
    if (*this == BigInteger(-1)) return (power % 2).IsZero() ? BigInteger(1) : *this;
    limbs::Buffer base;
    words::MagnitudeOf(m_digits, base);
    int64_t exponent;
    // |base| >= 2, so the result has at least `exponent` bits.
    int64_t baseBits = limbs::BitLength(base);
    // The exponent is capped before the multiplication, which keeps the product within 64 bits.
    // |base| is at least 2^(baseBits - 1), hence the estimate: base 10 has 4 bits, so exponent
    // 349525 passes (3 * 349525 = 1048575) and 349526 is refused.
    if (!words::FitsInt64(power.m_digits, exponent) || exponent > kMaxBits ||
        (baseBits - 1) * exponent > kMaxBits)
        throw OverflowError("Pow: the result would be too large to hold");
    bool negative = IsNegative() && (exponent & 1);
    limbs::Buffer result(1), scratch;
    result[0] = 1;
    // Square and multiply from the highest set bit down; the exponent is at least 1 here, so there
    // is one. For exponent 5 (binary 101) the result goes 1, b, b^2, b^4, b^5.
    for (int bit = 63 - std::countl_zero(static_cast<uint64_t>(exponent)); bit >= 0; --bit) {
        limbs::Multiply(result, result, scratch);
        result = scratch;
        if ((exponent >> bit) & 1) {
            limbs::Multiply(result, base, scratch);
            result = scratch;
        }
    }
    return BigIntegerMaker::Adopt(words::FromMagnitude(result, negative));
}

BigInteger BigInteger::MultPercent(const BigInteger& value) {
    // Only a remainder of 60 or more rounds up; a negative remainder never does.
    words::Small x;
    if (words::AsSmall(value.m_digits, x)) {
        uint64_t quotient = x.magnitude / 100;
        // Looks at the tens digit of the remainder: 259 gives 2, 260 gives 3, and -260 gives -2.
        if (!x.negative && x.magnitude % 100 / 10 > 5) ++quotient;
        return FromWide(quotient, x.negative);
    }
    limbs::Buffer magnitude;
    words::MagnitudeOf(value.m_digits, magnitude);
    // Leaves the quotient in `magnitude` and returns the remainder, so the next line can round up
    // by computing magnitude * 1 + 1. The rule must stay the same as in the 64-bit branch.
    limbs::Limb rest = limbs::DivideShort(magnitude, 100);
    if (!value.IsNegative() && rest / 10 > 5) limbs::MultiplyAdd(magnitude, 1, 1);
    return BigIntegerMaker::Adopt(words::FromMagnitude(magnitude, value.IsNegative()));
}

namespace {

int64_t CheckedRange(const BigInteger& value, int64_t low, int64_t high, const char* type) {
    int64_t x;
    // FitsInt64 must come first: x is compared only once it has been filled in.
    if (!words::FitsInt64(value.Digits(), x) || x < low || x > high)
        throw OverflowError(std::string("Value was either too large or too small for an ") + type +
                            ": " + value.ToString());
    return x;
}

}  // namespace

int32_t BigInteger::ToInt16(const BigInteger& value) {
    return static_cast<int32_t>(CheckedRange(value, INT16_MIN, INT16_MAX, "Int16"));
}

int32_t BigInteger::ToInt32(const BigInteger& value) {
    return static_cast<int32_t>(CheckedRange(value, INT32_MIN, INT32_MAX, "Int32"));
}

// 150 gives 1.5. The 16-bit range limits the result to -327.68..327.67; a larger stat throws
// OverflowError instead of being clamped.
float BigInteger::ForFloat(const BigInteger& floatStat) {
    return static_cast<float>(ToInt16(floatStat)) * 0.01f;
}

// Streams the full decimal text, not the short format.
std::ostream& operator<<(std::ostream& out, const BigInteger& value) {
    return out << value.ToString();
}

}  // namespace pixling
