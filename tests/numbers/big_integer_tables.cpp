// The game-facing behaviour of BigInteger, case by case: short format, group index, percent
// rounding, narrow conversions, division signs and parsing.

#include <gtest/gtest.h>

#include <string>

#include "numbers/big_integer.h"
#include "numbers/errors.h"

namespace pixling {
namespace {

// Gives the tests values far beyond int64_t, which ends a little above 9.2 * 10^18.
BigInteger TenTo(int exponent) {
    return BigInteger(10).Pow(exponent);
}

TEST(BigIntegerShortFormat, ShowsLeadingGroupTwoTruncatedDigitsAndLetter) {
    struct Case {
        BigInteger value;
        const char* text;
    };
    // The group index is (digits - 1) / 3. Indexes below 22 take a letter from the main table;
    // above that, the 11 extra letters are used in turn and repeated once more on each round.
    // 10^129 has 130 digits, so index 43: 43 - 22 = 21, 21 % 11 = 10 picks Z, and 21 / 11 + 1 = 2
    // writes it twice. Digits are cut, not rounded (1999 is 1.99K), and a trailing zero or an
    // empty fraction is dropped.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1K"},
        {1050, "1.05K"},
        {1500, "1.5K"},
        {1234, "1.23K"},
        {1999, "1.99K"},
        {12345, "12.34K"},
        {123456, "123.45K"},
        {999999, "999.99K"},
        {1000000, "1M"},
        {987654321, "987.65M"},
        {BigInteger("1000000000"), "1B"},
        {TenTo(12), "1t"},
        {TenTo(15), "1q"},
        {TenTo(18), "1Q"},
        {TenTo(21), "1s"},
        {TenTo(24), "1S"},
        {TenTo(27), "1O"},
        {TenTo(57), "1O"},
        {TenTo(63), "1V"},
        {TenTo(66), "1C"},
        {TenTo(69), "1E"},
        {TenTo(96), "1Z"},
        {TenTo(99), "1CC"},
        {TenTo(102), "1EE"},
        {TenTo(129), "1ZZ"},
        {TenTo(132), "1CCC"},
        {TenTo(68) * 5 + TenTo(66) * 7, "507C"},
        {TenTo(30) * 42 + TenTo(28) * 9, "42.09N"},
        {TenTo(102) - 1, "999.99CC"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToShortString(), c.text) << c.value;
}

TEST(BigIntegerShortFormat, NegativeShowsSignBeforeMagnitude) {
    EXPECT_EQ(BigInteger(-1234).ToShortString(), "-1.23K");
    EXPECT_EQ(BigInteger(-7).ToShortString(), "-7");
    EXPECT_EQ((-TenTo(99)).ToShortString(), "-1CC");
}

TEST(BigIntegerShortFormat, TablesHoldEveryLetterInOrder) {
    const auto& letters = BigInteger::ToChar();
    ASSERT_EQ(letters.size(), 22u);
    std::string joined;
    for (const auto& [index, letter] : letters) joined += letter;
    // O stands at both index 9 and index 19, which is why 10^27 and 10^57 are both shown as 1O.
    // The blank at index 0 keeps the letters lined up with their group index.
    EXPECT_EQ(joined, " KMBtqQsSONdUDTAIXPOvV");
    const auto& extra = BigInteger::ExtraPoints();
    EXPECT_EQ(std::string(extra.begin(), extra.end()), "CEFGHJLRWYZ");
}

TEST(BigIntegerGroups, RadixTenIsTheIndexOfTheLeadingGroup) {
    EXPECT_EQ(BigInteger(0).RadixTen(), 0);
    EXPECT_EQ(BigInteger(999).RadixTen(), 0);
    EXPECT_EQ(BigInteger(1000).RadixTen(), 1);
    EXPECT_EQ(BigInteger(999999).RadixTen(), 1);
    EXPECT_EQ(BigInteger(1000000).RadixTen(), 2);
    // 10^132 has 133 digits and 132 / 3 = 44. One less has 132 digits, and 131 / 3 rounds down to
    // 43.
    EXPECT_EQ(TenTo(132).RadixTen(), 44);
    EXPECT_EQ((TenTo(132) - 1).RadixTen(), 43);
    // Counted on the decimal text, whose "-" is one more character.
    EXPECT_EQ(BigInteger(-100).RadixTen(), 1);
}

TEST(BigIntegerGroups, LeftOverTenAndBiggestNumReadTheDigitsAfterTheHead) {
    EXPECT_FLOAT_EQ(BigInteger(999).LeftOverTen(), 0.0f);
    // Two digits after the leading group become the fraction: 1|23|4 gives 0.23. The comparison is
    // exact, so the result must be the very float the literal denotes, with no rounding error
    // gathered on the way.
    EXPECT_EQ(BigInteger(1234).LeftOverTen(), 0.23f);
    EXPECT_EQ(BigInteger(1050).LeftOverTen(), 0.05f);
    EXPECT_EQ(BigInteger(123456).LeftOverTen(), 0.45f);
    EXPECT_EQ((TenTo(42) + TenTo(40) * 99).LeftOverTen(), 0.99f);
    EXPECT_EQ(BigInteger(7).BiggestNum(), 7.0f);
    EXPECT_EQ(BigInteger(999).BiggestNum(), 999.0f);
    // Here three digits follow the leading group, again cut and not rounded: 1|234|567 gives
    // 1.234.
    EXPECT_EQ(BigInteger(1234567).BiggestNum(), 1.234f);
    EXPECT_EQ(BigInteger(12345).BiggestNum(), 12.345f);
    EXPECT_EQ(BigInteger("98765432109876543210987").BiggestNum(), 98.765f);
}

TEST(BigIntegerPercent, RoundsUpOnlyFromSixtyOfTheRemainder) {
    // The result is value / 100, plus one when the remainder is 60 or more. So 150 and 159 stay at
    // 1, 160 becomes 2, and 12360 becomes 124.
    const std::pair<int64_t, int64_t> cases[] = {
        {0, 0},   {59, 0},      {60, 1},      {99, 1},      {150, 1},     {159, 1},
        {160, 2}, {12345, 123}, {12359, 123}, {12360, 124}, {12365, 124},
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ(BigInteger::MultPercent(value), BigInteger(expected)) << value;
    EXPECT_EQ(BigInteger::MultPercent(TenTo(40) + 75), TenTo(38) + 1);
}

TEST(BigIntegerConversions, NarrowConversionsFailOutsideTheirRange) {
    EXPECT_EQ(BigInteger::ToInt16(32767), 32767);
    EXPECT_EQ(BigInteger::ToInt16(-32768), -32768);
    EXPECT_EQ(BigInteger::ToInt16(-5), -5);
    EXPECT_THROW(BigInteger::ToInt16(32768), OverflowError);
    EXPECT_THROW(BigInteger::ToInt16(-32769), OverflowError);
    EXPECT_EQ(BigInteger::ToInt32(INT32_MAX), INT32_MAX);
    EXPECT_EQ(BigInteger::ToInt32(INT32_MIN), INT32_MIN);
    EXPECT_THROW(BigInteger::ToInt32(BigInteger(int64_t{2147483648})), OverflowError);
    EXPECT_THROW(BigInteger::ToInt32(TenTo(30)), OverflowError);
    EXPECT_FLOAT_EQ(BigInteger::ForFloat(150), 1.5f);
    EXPECT_FLOAT_EQ(BigInteger::ForFloat(-25), -0.25f);
    // The result, 400, would fit a float easily; the conversion's own range is much narrower than
    // float's.
    EXPECT_THROW(BigInteger::ForFloat(40000), OverflowError);
}

TEST(BigIntegerDivision, TruncatesTowardZeroAndRemainderTakesDividendSign) {
    struct Case {
        BigInteger a, b, quotient, remainder;
    };
    const BigInteger big = TenTo(40) + 7;  // takes the multi-word path
    // In each row a = quotient * b + remainder, as in -7 = -3 * 2 - 1. INT64_MIN / -1 is 2^63, one
    // more than int64_t holds, so the quotient has to grow beyond the machine integer.
    const Case cases[] = {
        {7, 2, 3, 1},
        {-7, 2, -3, -1},
        {7, -2, -3, 1},
        {-7, -2, 3, -1},
        {2, 7, 0, 2},
        {INT64_MIN, -1, BigInteger(INT64_MAX) + 1, 0},
        {big, 10, TenTo(39), 7},
        {-big, 10, -TenTo(39), -7},
        {big, -TenTo(20), -TenTo(20), 7},
        {7, big, 0, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a / c.b, c.quotient) << c.a << " / " << c.b;
        EXPECT_EQ(c.a % c.b, c.remainder) << c.a << " % " << c.b;
    }
}

TEST(BigIntegerDivision, ByZeroFails) {
    // Zero is among the dividends because a shortcut that answers 0 for a zero dividend must not
    // come before the divisor check.
    for (const BigInteger& a : {BigInteger(0), BigInteger(5), -TenTo(50)}) {
        EXPECT_THROW(a / 0, DivideByZeroError);
        EXPECT_THROW(a % 0, DivideByZeroError);
    }
}

TEST(BigIntegerPow, RaisesAndRejectsNegativeExponents) {
    EXPECT_EQ(BigInteger(0).Pow(0), BigInteger(1));
    EXPECT_EQ(BigInteger(-3).Pow(3), BigInteger(-27));
    EXPECT_EQ(BigInteger(2).Pow(100).ToString(), "1267650600228229401496703205376");
    // A huge exponent is no error in itself: powers of -1 depend only on whether it is odd or
    // even.
    EXPECT_EQ(BigInteger(-1).Pow(TenTo(30) + 1), BigInteger(-1));
    try {
        BigInteger(2).Pow(-1);
        FAIL() << "negative exponent accepted";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "power");
        EXPECT_NE(std::string(e.what()).find("Currently negative exponents are not supported"),
                  std::string::npos);
    }
    EXPECT_THROW(BigInteger(2).Pow(TenTo(20)), OverflowError);
    // The result would need about 3.3 million bits, which is refused, while the 100,001 bits of
    // 2^100000 below are accepted.
    EXPECT_THROW(BigInteger(3).Pow(1 << 21), OverflowError);
    // 2^100000 has 30103 decimal digits, so its group index is (30103 - 1) / 3 = 10034.
    EXPECT_EQ(BigInteger(2).Pow(100000).RadixTen(), 30102 / 3);
}

TEST(BigIntegerParsing, ReadsTrimmedDecimalTextWithOptionalMinus) {
    // 9223372036854775808 is one above INT64_MAX, so it and the longer texts cannot be read
    // through a 64-bit integer alone.
    const std::pair<const char*, const char*> cases[] = {
        {"  42 ", "42"},
        {"\t-17\n", "-17"},
        {"007", "7"},
        {"-0", "0"},
        {"123456789012345678", "123456789012345678"},
        {"9223372036854775808", "9223372036854775808"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"100000000000000000000000000000000000000000",
         "100000000000000000000000000000000000000000"},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(BigInteger(text).ToString(), expected) << text;
    EXPECT_EQ(BigInteger(std::string("-5")), BigInteger(-5));
}

TEST(BigIntegerParsing, RejectsTextThatIsNotDecimalNamingDigits) {
    // Blanks are allowed only around the number and a minus only once, in front of the digits. A
    // plus sign, an exponent or a hex prefix is refused.
    const char* bad[] = {"", "   ", "-", "4a2", "12 3", "+5", "1e3", "--1", "0x10", "z", "1-"};
    for (const char* text : bad) {
        try {
            BigInteger value(text);
            ADD_FAILURE() << "accepted \"" << text << "\" as " << value;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "digits") << text;
        }
    }
    try {
        // The cast makes the argument a C string. A null pointer has its own error type, apart
        // from the one for empty text.
        BigInteger value(static_cast<const char*>(nullptr));
        ADD_FAILURE() << "accepted a null text";
    } catch (const ArgumentMissingError& e) {
        EXPECT_EQ(e.ParamName(), "digits");
    }
}

TEST(BigIntegerWords, NormalisesUsedWordsAndKeepsTheSpareSignWord) {
    struct Case {
        BigInteger value;
        int32_t length, used;
    };
    // Length counts the whole array, including the spare word at the end. INT64_MIN needs two
    // words for its bits, and one more sign word counts as used, giving 3.
    const Case cases[] = {
        {BigInteger(), 2, 1},
        {BigInteger(5), 4, 1},   // made from a machine integer: 3 words
        {BigInteger(-1), 4, 2},  // the word added back shows the sign
        {BigInteger(INT64_MIN), 4, 3},
        {BigInteger(-5) + BigInteger(5), 4, 1},
        {TenTo(40) - TenTo(40), 2, 1},  // cancellation trims the array
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.Digits().Length(), c.length) << c.value;
        EXPECT_EQ(c.value.Digits().DataUsed(), c.used) << c.value;
    }
    BigInteger negative = -TenTo(40);
    const DigitsArray& d = negative.Digits();
    // The last entry lies beyond the digits and holds only the sign, so it is all ones for a
    // negative value.
    EXPECT_EQ(d.Data()[d.Length() - 1], DigitsArray::AllBits);
    EXPECT_TRUE(negative.IsNegative());
}

TEST(BigIntegerValues, OperandsAreLeftUnchanged) {
    BigInteger a = TenTo(30) + 12345;
    BigInteger b = -TenTo(25);
    const std::string before = a.ToString() + "," + b.ToString();
    (void)(a + b), (void)(a - b), (void)(a * b), (void)(a / b), (void)(a % b), (void)(-a);
    (void)a.Pow(3), (void)BigInteger::MultPercent(a), (void)a.ToShortString();
    EXPECT_EQ(a.ToString() + "," + b.ToString(), before);
    BigInteger c = a;
    // Changing the copy in place must not reach the words of the value it was copied from.
    c += 1;
    EXPECT_EQ(a.ToString() + "," + b.ToString(), before);
    EXPECT_EQ(c, a + 1);
}

}  // namespace
}  // namespace pixling
