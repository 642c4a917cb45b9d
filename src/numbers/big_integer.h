#pragma once
// Signed arbitrary-precision integer for every amount that can grow without bound (counters,
// hit points, damage, costs), with the game's short format ("1.23K", "45.6M").
//
// Values are immutable: every operation returns a new value. Failures are the exceptions of
// numbers/errors.h. The stored form is the nlohmann::json record
//   {"m_digits": {"m_data": [words...], "m_dataUsed": n}}
// written and read by to_json / from_json below (found by argument-dependent lookup).

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "numbers/digits_array.h"

namespace pixling {

class BigInteger {
public:
    // Zero.
    BigInteger() = default;
    // From any machine integer, implicitly, so that literals such as 10 or 5 mix into big-number
    // arithmetic. Taking every integer type avoids ambiguous or silently narrowed conversions.
    template <typename T>
    requires std::integral<T> &&
        (!std::same_as<T, bool>)BigInteger(T number) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<T>) {
            AssignSigned(static_cast<int64_t>(number));
        } else {
            AssignUnsigned(static_cast<uint64_t>(number));
        }
    }
    // From decimal text: optional surrounding white space, an optional leading "-", then the
    // digits 0-9 only. A null text is ArgumentMissingError, any other bad text
    // ArgumentOutOfRangeError, both naming "digits".
    explicit BigInteger(const char* digits);
    explicit BigInteger(std::string_view digits);
    explicit BigInteger(const std::string& digits) : BigInteger(std::string_view(digits)) {}
    // Adopts a word store (the stored form). Words above m_dataUsed that disagree with the sign
    // are replaced by the sign word and the count renormalised, so later arithmetic always
    // sees a normalised value; arrays we write are adopted unchanged.
    explicit BigInteger(DigitsArray digits);

    const DigitsArray& Digits() const { return m_digits; }
    bool IsNegative() const { return m_digits.IsNegative(); }
    bool IsZero() const { return m_digits.IsZero(); }

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    // Quotient truncated toward zero. Throws DivideByZeroError.
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
    // Remainder of the truncating division (the sign of the dividend). Throws DivideByZeroError.
    friend BigInteger operator%(const BigInteger& a, const BigInteger& b);
    BigInteger operator-() const;
    BigInteger operator+() const { return *this; }

    BigInteger& operator+=(const BigInteger& b) { return *this = *this + b; }
    BigInteger& operator-=(const BigInteger& b) { return *this = *this - b; }
    BigInteger& operator*=(const BigInteger& b) { return *this = *this * b; }
    BigInteger& operator/=(const BigInteger& b) { return *this = *this / b; }
    BigInteger& operator%=(const BigInteger& b) { return *this = *this % b; }

    // This value raised to `power`; power 0 gives 1. A negative power is
    // ArgumentOutOfRangeError naming "power"; a result too large to hold is OverflowError.
    BigInteger Pow(const BigInteger& power) const;

    bool Equals(const BigInteger& other) const { return *this == other; }
    friend bool operator==(const BigInteger& a, const BigInteger& b);
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);

    // Decimal text: digits only, a leading "-" when negative, "0" for zero.
    std::string ToString() const;
    // The short format: up to three leading digits, at most two truncated fraction digits and
    // the letter of the value's 1000-group ("1.23K", "987.65M", "1CC"). A negative value is
    // shown as "-" followed by the short format of its magnitude.
    std::string ToShortString() const;
    // (length of ToString() - 1) div 3: the index of the value's 1000-group.
    int32_t RadixTen() const;
    // The two digits after the leading group as a fraction (1234 gives 0.23); 0 up to 3 digits.
    float LeftOverTen() const;
    // Up to 3 digits the value itself, else the leading group and the next three digits over
    // 1000 (1234567 gives 1.234).
    float BiggestNum() const;

    // value div 100, plus one when the tens digit of the remainder is above 5.
    static BigInteger MultPercent(const BigInteger& value);
    // `value` read as a 16-bit signed number; outside -32768..32767 it is OverflowError.
    static int32_t ToInt16(const BigInteger& value);
    // `value` as a 32-bit signed number; outside that range it is OverflowError.
    static int32_t ToInt32(const BigInteger& value);
    // A big number that holds hundredths, read back as a float: ToInt16(floatStat) * 0.01.
    static float ForFloat(const BigInteger& floatStat);

    // Letter of the 1000-group index, 0 (" ") to 21 ("V"). Indexes 9 and 19 both show "O".
    static const std::map<int32_t, std::string>& ToChar();
    // Letters beyond ToChar, repeated once more for every further round of 11 groups.
    static const std::array<char, 11>& ExtraPoints();

private:
    friend struct BigIntegerMaker;
    // Adopts a computed store as it stands: the arithmetic makes normalised stores with their
    // spare sign word, so the checks of the stored-form constructor would only cost time.
    struct Normalised {};
    BigInteger(DigitsArray&& digits, Normalised) : m_digits(std::move(digits)) {}

    void AssignSigned(int64_t number);
    void AssignUnsigned(uint64_t number);

    DigitsArray m_digits;
};

std::ostream& operator<<(std::ostream& out, const BigInteger& value);

// Stored form. from_json throws FormatError for a record of the wrong shape (missing fields,
// wrong types, words outside 0..4294967295, m_dataUsed outside 0..length). A count of 0 is
// zero, as the word store defines it.
void to_json(nlohmann::json& json, const BigInteger& value);
void from_json(const nlohmann::json& json, BigInteger& value);

}  // namespace pixling
