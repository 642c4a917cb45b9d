// Fuzz entry for BigInteger: decimal parsing, arithmetic identities checked against GMP, and
// reading the stored form. Built with libFuzzer by scripts/fuzz.sh; the seed replay test runs
// the same entry under the normal build.
//
// The first byte picks the mode; the rest is the mode's input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/numbers/fuzz_big_integer.h"
#include "numbers/big_integer.h"
#include "numbers/errors.h"
#include "numbers/gmp_reference.h"

namespace pixling {
namespace {

using reference::Mpz;

// The do/while (0) makes the macro a single statement, usable unbraced under an if or else. It
// aborts instead of throwing, so the catch clauses in the fuzz modes cannot swallow a failed
// check.
#define FUZZ_CHECK(condition)                                                            \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, \
                         #condition);                                                    \
            std::abort();                                                                \
        }                                                                                \
    } while (0)

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// What the parser must make of a text, worked out independently: the canonical decimal text,
// or empty when the text must be refused.
std::string CanonicalText(const std::string& text) {
    // For "  -007 " the trims leave "-007", the sign is cut off, and the zero strip stops at the
    // last digit, giving "-7".
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    // Nothing is trimmed behind the sign, so the digit loop refuses "- 5", as it does "+5".
    bool negative = begin < end && text[begin] == '-';
    if (negative) ++begin;
    if (begin == end) return "";
    for (size_t i = begin; i < end; ++i)
        if (text[i] < '0' || text[i] > '9') return "";
    while (begin + 1 < end && text[begin] == '0') ++begin;
    std::string digits = text.substr(begin, end - begin);
    // Zero has one form: "-0" and "-000" both come out as "0".
    return negative && digits != "0" ? "-" + digits : digits;
}

// Every value an operation returns is normalised and keeps its spare sign word.
void CheckShape(const BigInteger& value) {
    const DigitsArray& d = value.Digits();
    FUZZ_CHECK(d.DataUsed() >= 1 && d.DataUsed() <= d.Length());
    // The sign word is the last word of the storage, at Length() - 1, whatever DataUsed() says.
    DigitsArray::Word top = d.Data()[d.Length() - 1];
    FUZZ_CHECK(top == (d.IsNegative() ? DigitsArray::AllBits : 0u));
    DigitsArray copy = d;
    copy.Normalize();
    FUZZ_CHECK(copy.DataUsed() == d.DataUsed());
}

// Both outcomes are checked: an accepted text must have a canonical form and a refused one must
// have none. An exception of another type is not caught here and ends the run.
void FuzzParse(const std::string& text) {
    std::string expected = CanonicalText(text);
    try {
        BigInteger value(text);
        FUZZ_CHECK(!expected.empty());
        CheckShape(value);
        FUZZ_CHECK(value.ToString() == expected);
        FUZZ_CHECK(Mpz(value).ToString() == expected);
    } catch (const ArgumentOutOfRangeError& e) {
        FUZZ_CHECK(expected.empty());
        FUZZ_CHECK(e.ParamName() == "digits");
    }
}

// An operand from raw bytes: a used count, the sign of the top entry, then words.
BigInteger Operand(const uint8_t*& data, size_t& size) {
    // data and size are references, so the next operand starts where this one stopped reading.
    // Once the input is used up, operands are zero.
    if (size == 0) return BigInteger();
    uint8_t header = *data++;
    --size;
    // One byte holds several settings: 0xC1 is 193, so 193 % 24 + 1 = 2 words, with whole-word
    // stress (0x40) on, a negative top word (0x80), and bit 5 clear, which makes the used count 3.
    size_t words = header % 24 + 1;
    DigitsArray digits(static_cast<int32_t>(words + 1));
    DigitsArray::Word* out = digits.MutableData();
    for (size_t i = 0; i < words; ++i) {
        DigitsArray::Word w = 0;
        // The lowest byte comes first, and bytes missing at the end of the input count as zero, so
        // 01 02 makes 0x00000201.
        for (int b = 0; b < 4 && size > 0; ++b, --size) w |= DigitsArray::Word{*data++} << (8 * b);
        // Byte values 0 and 0xFF stand for whole zero and all-ones words, which stress carries.
        if ((w & 0xFF) == 0x00 && (header & 0x40)) w = 0;
        // The lowest byte alone decides: 0x123456FF becomes 0xFFFFFFFF.
        if ((w & 0xFF) == 0xFF && (header & 0x40)) w = DigitsArray::AllBits;
        out[i] = w;
    }
    out[words] = (header & 0x80) ? DigitsArray::AllBits : 0;
    // Read through the stored form, so that odd used counts go through its repair too.
    nlohmann::json stored = nlohmann::json::object();
    stored["m_digits"]["m_data"] = nlohmann::json::array();
    for (size_t i = 0; i <= words; ++i) stored["m_digits"]["m_data"].push_back(out[i]);
    stored["m_digits"]["m_dataUsed"] = (header >> 5) % 2 ? words : words + 1;
    BigInteger value = stored.get<BigInteger>();
    CheckShape(value);
    return value;
}

// Input that ends within the first operand leaves b at zero and so reaches the division by zero
// branch. Results are compared with GMP and then fed into further operations, which also tests
// them as operands.
void FuzzArithmetic(const uint8_t* data, size_t size) {
    BigInteger a = Operand(data, size);
    BigInteger b = Operand(data, size);
    Mpz ga(a), gb(b), expected;

    BigInteger sum = a + b, difference = a - b, product = a * b;
    CheckShape(sum), CheckShape(difference), CheckShape(product), CheckShape(-a);
    mpz_add(expected.get(), ga.get(), gb.get());
    FUZZ_CHECK(Mpz(sum).ToString() == expected.ToString());
    mpz_sub(expected.get(), ga.get(), gb.get());
    FUZZ_CHECK(Mpz(difference).ToString() == expected.ToString());
    mpz_mul(expected.get(), ga.get(), gb.get());
    FUZZ_CHECK(Mpz(product).ToString() == expected.ToString());
    FUZZ_CHECK(sum - b == a);
    FUZZ_CHECK(difference == -(b - a));
    FUZZ_CHECK(a + -a == BigInteger(0));
    FUZZ_CHECK(-(-a) == a);
    FUZZ_CHECK(product == b * a);
    FUZZ_CHECK((a < b) == difference.IsNegative());
    FUZZ_CHECK((a == b) == difference.IsZero());
    FUZZ_CHECK((a <=> b) == (Mpz(a).ToString() == Mpz(b).ToString() ? std::strong_ordering::equal
                             : mpz_cmp(ga.get(), gb.get()) < 0      ? std::strong_ordering::less
                                                               : std::strong_ordering::greater));
    if (b.IsZero()) {
        bool threw = false;
        try {
            (void)(a / b);
        } catch (const DivideByZeroError&) {
            threw = true;
        }
        FUZZ_CHECK(threw);
    } else {
        BigInteger quotient = a / b, remainder = a % b;
        CheckShape(quotient), CheckShape(remainder);
        // Division truncates toward zero: -7 / 2 is -3 with remainder -1, so a nonzero remainder
        // has the sign of a. mpz_tdiv_qr below rounds the same way.
        FUZZ_CHECK(quotient * b + remainder == a);
        FUZZ_CHECK(remainder.IsZero() || remainder.IsNegative() == a.IsNegative());
        BigInteger absB = b.IsNegative() ? -b : b;
        BigInteger absR = remainder.IsNegative() ? -remainder : remainder;
        FUZZ_CHECK(absR < absB);
        FUZZ_CHECK(product / b == a);
        Mpz r;
        mpz_tdiv_qr(expected.get(), r.get(), ga.get(), gb.get());
        FUZZ_CHECK(Mpz(quotient).ToString() == expected.ToString());
        FUZZ_CHECK(Mpz(remainder).ToString() == r.ToString());
    }

    std::string text = ga.ToString();
    FUZZ_CHECK(a.ToString() == text);
    FUZZ_CHECK(BigInteger(text) == a);
    BigInteger magnitude = a.IsNegative() ? -a : a;
    FUZZ_CHECK(magnitude.ToShortString() == reference::ShortFormatOfText(magnitude.ToString()));
    // The minus sign counts as a character here: "123" gives 2 / 3 = 0, but "-123" gives 3 / 3 =
    // 1.
    FUZZ_CHECK(a.RadixTen() == static_cast<int32_t>((text.size() - 1) / 3));

    nlohmann::json stored = product;
    BigInteger restored = nlohmann::json::parse(stored.dump()).get<BigInteger>();
    FUZZ_CHECK(restored == product);
    FUZZ_CHECK(nlohmann::json(restored) == stored);
}

// Text that is not JSON is skipped. Any JSON must give a well-formed value or a FormatError; other
// exceptions escape and end the run.
void FuzzStoredForm(const std::string& text) {
    nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (record.is_discarded()) return;
    try {
        BigInteger value = record.get<BigInteger>();
        CheckShape(value);
        // The second reading is compared with the value and not with the record, because the first
        // reading may have repaired what the record held.
        BigInteger again = nlohmann::json(value).get<BigInteger>();
        FUZZ_CHECK(again == value);
        FUZZ_CHECK(BigInteger(value.ToString()) == value);
    } catch (const FormatError&) {
    }
}

}  // namespace

int FuzzBigInteger(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The characters '0', '1' and '2' are bytes 48, 49 and 50, so a seed that starts with one of
    // them picks parsing, arithmetic or the stored form.
    uint8_t mode = data[0] % 3;
    ++data;
    --size;
    std::string text(reinterpret_cast<const char*>(data), size);
    switch (mode) {
        case 0:
            FuzzParse(text);
            break;
        case 1:
            FuzzArithmetic(data, size);
            break;
        default:
            FuzzStoredForm(text);
            break;
    }
    return 0;
}

}  // namespace pixling

#ifdef PIXLING_LIBFUZZER
// libFuzzer brings its own main and calls this entry by its unmangled C name, hence the extern "C"
// and the build macro around it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return pixling::FuzzBigInteger(data, size);
}
#endif
