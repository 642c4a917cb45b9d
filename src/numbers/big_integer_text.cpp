// Decimal text in both directions and the short format.

#include <charconv>
#include <cstring>
#include <vector>

#include "numbers/big_integer.h"
#include "numbers/errors.h"
#include "numbers/limbs.h"
#include "numbers/power_of_ten.h"
#include "numbers/word_conversions.h"

namespace pixling {

namespace {

constexpr int kChunkDigits = 19;  // the most decimal digits a limb always holds

constexpr const char* kGroupLetters[] = {" ", "K", "M", "B", "t", "q", "Q", "s", "S", "O", "N",
                                         "d", "U", "D", "T", "A", "I", "X", "P", "O", "v", "V"};
constexpr int32_t kGroupLetterCount = sizeof(kGroupLetters) / sizeof(kGroupLetters[0]);
constexpr std::array<char, 11> kExtraPoints = {'C', 'E', 'F', 'G', 'H', 'J',
                                               'L', 'R', 'W', 'Y', 'Z'};

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Checks nothing itself: callers pass validated digits, and at most 19 of them, because 20 digits
// can exceed 64 bits.
uint64_t ParseChunk(const char* p, size_t count) {
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value * 10 + static_cast<uint64_t>(p[i] - '0');
    return value;
}

// Appends `value` as exactly `width` digits, zero-padded on the left.
void AppendPadded(std::string& out, uint64_t value, int width) {
    char buffer[20];
    for (int i = width - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buffer, static_cast<size_t>(width));
}

void AppendDecimal(std::string& out, uint64_t value) {
    char buffer[20];
    auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    out.append(buffer, end);
}

// Exact up to exponent 19; 10^20 would wrap, so larger powers come from limbs::PowerOfTen.
uint64_t TenTo(int exponent) {
    uint64_t value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

// The first `count` digits of a magnitude with `digits` decimal digits (count <= digits, <= 19).
uint64_t LeadingDigits(const limbs::Buffer& magnitude, int64_t digits, int count) {
    // The whole value sits in the lowest limb here: 12345 with count 4 is divided by 10^1 and
    // gives 1234.
    if (digits <= kChunkDigits) return magnitude[0] / TenTo(static_cast<int>(digits - count));
    limbs::Buffer quotient;
    // Dividing by 10^(digits - count) leaves exactly `count` digits, and up to 19 of them fit in
    // the lowest limb.
    limbs::Divide(magnitude, *limbs::PowerOfTen(digits - count), &quotient, nullptr);
    return quotient[0];
}

// Decimal digit count and the value's first `count` digits, without a full conversion.
struct Leading {
    int64_t digits = 0;
    uint64_t head = 0;
};

// `countWithinGroup` gets the digit count and says how many leading digits the caller wants. Zero
// is answered up front as one digit with head 0.
Leading LeadingOf(const limbs::Buffer& magnitude, int countWithinGroup(int64_t)) {
    Leading result;
    if (magnitude.IsZero()) {
        result.digits = 1;
        return result;
    }
    result.digits = limbs::DecimalDigitCount(magnitude);
    int count = countWithinGroup(result.digits);
    // Short values have fewer digits than asked for: 42 has 2 where 4 are wanted, so head becomes
    // 42 itself. The callers rely on this for values of up to three digits.
    if (count > result.digits) count = static_cast<int>(result.digits);
    result.head = LeadingDigits(magnitude, result.digits, count);
    return result;
}

// Digits in the leading 1000-group: n mod 3, or 3 when that is 0.
int GroupHeadLength(int64_t digits) {
    int k = static_cast<int>(digits % 3);
    return k == 0 ? 3 : k;
}

// Group 1 gives "K". Past the 22 letters the extra points repeat, one more time per round of 11:
// group 22 gives "C", 33 gives "CC" and 34 gives "EE".
void AppendSuffix(std::string& out, int64_t group) {
    if (group < kGroupLetterCount) {
        out += kGroupLetters[group];
        return;
    }
    int64_t extra = group - kGroupLetterCount;
    out.append(static_cast<size_t>(extra / 11 + 1), kExtraPoints[static_cast<size_t>(extra % 11)]);
}

// Drops a trailing zero but keeps a leading one: 5 gives ".05", 50 gives ".5" and 0 gives nothing.
void AppendFraction(std::string& out, uint64_t twoDigits) {
    if (twoDigits == 0) return;
    out += '.';
    out += static_cast<char>('0' + twoDigits / 10);
    if (twoDigits % 10 != 0) out += static_cast<char>('0' + twoDigits % 10);
}

}  // namespace

BigInteger::BigInteger(const char* digits) {
    // Must come before the string_view is built, since measuring a null text is undefined
    // behaviour.
    if (digits == nullptr) throw ArgumentMissingError("digits");
    *this = BigInteger(std::string_view(digits));
}

BigInteger::BigInteger(std::string_view digits) {
    size_t begin = 0;
    size_t end = digits.size();
    while (begin < end && IsWhiteSpace(digits[begin])) ++begin;
    while (end > begin && IsWhiteSpace(digits[end - 1])) --end;
    if (begin == end) throw ArgumentOutOfRangeError("digits", "The text holds no digits");
    bool negative = digits[begin] == '-';
    if (negative) ++begin;
    if (begin == end) throw ArgumentOutOfRangeError("digits", "The text holds no digits after '-'");
    // `i` counts from the start of the untrimmed text, so the reported position includes leading
    // white space and the sign.
    for (size_t i = begin; i < end; ++i) {
        char c = digits[i];
        if (c < '0' || c > '9')
            throw ArgumentOutOfRangeError("digits", "Character '" + std::string(1, c) +
                                                        "' at position " + std::to_string(i) +
                                                        " is not a decimal digit");
    }
    const char* p = digits.data() + begin;
    size_t count = end - begin;
    // Eighteen digits fit int64_t with either sign, so short texts skip the limb arithmetic.
    if (count <= 18) {
        int64_t value = static_cast<int64_t>(ParseChunk(p, count));
        AssignSigned(negative ? -value : value);
        return;
    }
    // Most significant chunk first: value = value * 10^19 + chunk.
    limbs::Buffer magnitude(1);
    // The uneven chunk goes first so that the rest splits into full 19-digit chunks: 40 digits are
    // read as 2, 19 and 19, and 38 as 19 and 19.
    size_t first = count % kChunkDigits;
    if (first == 0) first = kChunkDigits;
    magnitude[0] = ParseChunk(p, first);
    for (size_t at = first; at < count; at += kChunkDigits)
        limbs::MultiplyAdd(magnitude, limbs::kTen19, ParseChunk(p + at, kChunkDigits));
    magnitude.Trim();
    m_digits = words::FromMagnitude(magnitude, negative);
}

std::string BigInteger::ToString() const {
    std::string out;
    int64_t small;
    if (words::FitsInt64(m_digits, small)) {
        char buffer[24];
        auto end = std::to_chars(buffer, buffer + sizeof(buffer), small).ptr;
        out.assign(buffer, end);
        return out;
    }
    limbs::Buffer magnitude;
    words::MagnitudeOf(m_digits, magnitude);
    // Filled least significant first, as each division takes the lowest 19 digits off `magnitude`,
    // so the text is built from the back.
    std::vector<uint64_t> chunks;
    chunks.reserve(static_cast<size_t>(magnitude.Size()) + 1);
    while (!magnitude.IsZero()) chunks.push_back(limbs::DivideByTen19(magnitude));
    out.reserve(chunks.size() * kChunkDigits + 1);
    if (IsNegative()) out += '-';
    AppendDecimal(out, chunks.back());
    // Lower chunks need their inner zeros: chunks 7 and 5 must read as 7, then eighteen zeros,
    // then 5.
    for (size_t i = chunks.size() - 1; i-- > 0;) AppendPadded(out, chunks[i], kChunkDigits);
    return out;
}

// Digits are cut off, not rounded: 1999999 has 7 digits, so head is 199 and the text is "1.99M".
std::string BigInteger::ToShortString() const {
    limbs::Buffer magnitude;
    words::MagnitudeOf(m_digits, magnitude);
    // Head of up to three digits and the two that follow it.
    Leading leading = LeadingOf(magnitude, [](int64_t n) { return GroupHeadLength(n) + 2; });
    std::string out;
    if (IsNegative()) out += '-';
    if (leading.digits <= 3) {
        AppendDecimal(out, leading.head);
        return out;
    }
    AppendDecimal(out, leading.head / 100);
    AppendFraction(out, leading.head % 100);
    AppendSuffix(out, (leading.digits - 1) / 3);
    return out;
}

// The minus sign counts as a character here, so 100 gives 0 but -100 gives 1, unlike the group
// index in ToShortString.
int32_t BigInteger::RadixTen() const {
    limbs::Buffer magnitude;
    words::MagnitudeOf(m_digits, magnitude);
    int64_t digits = magnitude.IsZero() ? 1 : limbs::DecimalDigitCount(magnitude);
    int64_t textLength = digits + (IsNegative() ? 1 : 0);
    return static_cast<int32_t>((textLength - 1) / 3);
}

// 12345 gives 0.34, the two digits that ToShortString puts after the point. The sign is not
// applied.
float BigInteger::LeftOverTen() const {
    limbs::Buffer magnitude;
    words::MagnitudeOf(m_digits, magnitude);
    Leading leading = LeadingOf(magnitude, [](int64_t n) { return GroupHeadLength(n) + 2; });
    if (leading.digits <= 3) return 0.0f;
    // m / 100 correctly rounded is the float that m * 0.01 rounded to two decimals gives.
    return static_cast<float>(leading.head % 100) / 100.0f;
}

// The value scaled to its leading group and cut to three decimals: 1234567 gives 1234 / 1000, so
// 1.234.
float BigInteger::BiggestNum() const {
    limbs::Buffer magnitude;
    words::MagnitudeOf(m_digits, magnitude);
    Leading leading = LeadingOf(magnitude, [](int64_t n) { return GroupHeadLength(n) + 3; });
    float value = leading.digits <= 3 ? static_cast<float>(leading.head)
                                      : static_cast<float>(leading.head) / 1000.0f;
    return IsNegative() ? -value : value;
}

const std::map<int32_t, std::string>& BigInteger::ToChar() {
    // Built once on the first call and kept until exit, so the returned reference stays valid.
    static const std::map<int32_t, std::string> table = [] {
        std::map<int32_t, std::string> letters;
        for (int32_t i = 0; i < kGroupLetterCount; ++i) letters[i] = kGroupLetters[i];
        return letters;
    }();
    return table;
}

const std::array<char, 11>& BigInteger::ExtraPoints() {
    return kExtraPoints;
}

}  // namespace pixling
