// BigInteger against GMP on many random values of mixed signs and sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "numbers/big_integer.h"
#include "numbers/gmp_reference.h"

namespace pixling {
namespace {

using reference::Mpz;
using reference::ShortFormatOfText;
using reference::ValueSource;

// Rounds for each of the three tests that loop on it; the power test has its own, smaller count.
constexpr int kRounds = 4000;

TEST(BigIntegerAgainstGmp, ArithmeticMatches) {
    ValueSource source(1);
    Mpz expected;
    for (int round = 0; round < kRounds; ++round) {
        BigInteger a = source.Next();
        BigInteger b = source.Next();
        Mpz ga(a), gb(b);
        // The operands are printed by way of GMP, so a failure message stays readable when
        // BigInteger's own ToString is what broke.
        SCOPED_TRACE(::testing::Message() << "a=" << ga.ToString() << " b=" << gb.ToString());

        mpz_add(expected.get(), ga.get(), gb.get());
        ASSERT_EQ(Mpz(a + b).ToString(), expected.ToString());
        mpz_sub(expected.get(), ga.get(), gb.get());
        ASSERT_EQ(Mpz(a - b).ToString(), expected.ToString());
        mpz_mul(expected.get(), ga.get(), gb.get());
        ASSERT_EQ(Mpz(a * b).ToString(), expected.ToString());
        mpz_neg(expected.get(), ga.get());
        ASSERT_EQ(Mpz(-a).ToString(), expected.ToString());
        // A zero divisor has to be skipped, since GMP itself raises a division error on it.
        if (!b.IsZero()) {
            Mpz remainder;
            mpz_tdiv_qr(expected.get(), remainder.get(), ga.get(), gb.get());
            ASSERT_EQ(Mpz(a / b).ToString(), expected.ToString());
            ASSERT_EQ(Mpz(a % b).ToString(), remainder.ToString());
        }
        int order = mpz_cmp(ga.get(), gb.get());
        ASSERT_EQ(a < b, order < 0);
        ASSERT_EQ(a == b, order == 0);
        ASSERT_EQ(a >= b, order >= 0);
        ASSERT_TRUE(a == BigInteger(a.ToString()));
    }
}

// A value of exactly `words` words: random ones, or all bits set (the longest carries).
BigInteger ValueOfWords(int words, std::mt19937_64& gen, bool allOnes, bool negative) {
    // The additional word holds the sign. Without it a top word with bit 31 set would read as a
    // negative number.
    DigitsArray digits(words + 1);
    uint32_t* data = digits.MutableData();
    for (int i = 0; i < words; ++i) data[i] = allOnes ? 0xFFFFFFFFu : static_cast<uint32_t>(gen());
    // Sets bit 31 or bit 30 of the top word, so the value is never zero and its length never falls
    // below the requested one. Half the time, on average, bit 31 is forced.
    data[words - 1] |= 0x80000000u >> (gen() % 2);
    data[words] = 0;
    digits.Normalize();
    BigInteger value(std::move(digits));
    // The words above always describe a positive number; a negative one is made by negating it, so
    // all-ones words here mean a large magnitude and not -1.
    return negative ? -value : value;
}

TEST(BigIntegerAgainstGmp, OperandsOfEqualLengthMatch) {
    // Equal lengths take the unrolled products; values one word apart at the top or bottom
    // test the comparison of word pairs; divisors of two or more limbs take the reciprocal.
    std::mt19937_64 gen(7);
    Mpz expected, remainder;
    for (int words = 1; words <= 20; ++words) {
        for (int round = 0; round < 64; ++round) {
            // Every eighth round uses all-ones words for all three operands. The sign bits below
            // are then clear too, so those rounds are all positive; the other rounds run through
            // the remaining sign combinations.
            bool ones = round % 8 == 0;
            BigInteger a = ValueOfWords(words, gen, ones, round & 1);
            BigInteger b = ValueOfWords(words, gen, ones || round % 5 == 0, round & 2);
            // Half the length of a, so the quotient is also about half as long. The divisor cannot
            // be zero, because its top word has a bit set.
            BigInteger d = ValueOfWords(std::max(1, words / 2), gen, ones, round & 4);
            // Adding 1 changes the lowest word, and with all-ones words the carry runs through the
            // whole number. Adding 2^(32 * (words - 1)) changes the top word instead: for 3 words
            // that is 2^64, one unit of the third word.
            BigInteger nearA = round % 3 ? a + 1 : a + BigInteger(2).Pow(32 * (words - 1));
            Mpz ga(a), gb(b), gd(d), gn(nearA);
            SCOPED_TRACE(::testing::Message() << "a=" << ga.ToString() << " b=" << gb.ToString());
            mpz_mul(expected.get(), ga.get(), gb.get());
            ASSERT_EQ(Mpz(a * b).ToString(), expected.ToString());
            mpz_tdiv_qr(expected.get(), remainder.get(), ga.get(), gd.get());
            ASSERT_EQ(Mpz(a / d).ToString(), expected.ToString());
            ASSERT_EQ(Mpz(a % d).ToString(), remainder.ToString());
            // Both orders are tested, since a comparison that gives true or false both ways would
            // pass one of them.
            ASSERT_EQ(a < nearA, mpz_cmp(ga.get(), gn.get()) < 0);
            ASSERT_EQ(nearA < a, mpz_cmp(gn.get(), ga.get()) < 0);
            ASSERT_EQ(a < b, mpz_cmp(ga.get(), gb.get()) < 0);
            ASSERT_EQ(a == b, mpz_cmp(ga.get(), gb.get()) == 0);
        }
    }
}

TEST(BigIntegerAgainstGmp, SmallDivisorsAndNearValuesMatch) {
    // Quotients of one or two limbs and operands one apart: the corrections in long division.
    ValueSource source(2);
    Mpz expected, remainder;
    for (int round = 0; round < kRounds; ++round) {
        BigInteger a = source.Next(40);
        // Odd rounds put the quotient close to a whole step: for a = 1000 and round 1, b is 333 +
        // 1 = 334, and the quotient drops from 3 to 2 with remainder 332. Even rounds take 0, 1 or
        // 2 from a, giving quotient 1 for a large positive a, but 0 for a negative a with a larger
        // divisor, as in -10 / -12.
        BigInteger b = round % 2 ? a / (BigInteger(round) + 2) + round % 7 : a - round % 3;
        // Small values of a can make b zero, for example a = 1 in round 4.
        if (b.IsZero()) continue;
        Mpz ga(a), gb(b);
        SCOPED_TRACE(::testing::Message() << "a=" << ga.ToString() << " b=" << gb.ToString());
        mpz_tdiv_qr(expected.get(), remainder.get(), ga.get(), gb.get());
        ASSERT_EQ(Mpz(a / b).ToString(), expected.ToString());
        ASSERT_EQ(Mpz(a % b).ToString(), remainder.ToString());
        ASSERT_EQ(a < b, mpz_cmp(ga.get(), gb.get()) < 0);
    }
}

TEST(BigIntegerAgainstGmp, TextAndShortFormatMatch) {
    ValueSource source(3);
    for (int round = 0; round < kRounds; ++round) {
        BigInteger a = source.Next();
        Mpz ga(a);
        std::string text = ga.ToString();
        ASSERT_EQ(a.ToString(), text);
        ASSERT_EQ(BigInteger(text), a) << text;
        Mpz magnitude;
        mpz_abs(magnitude.get(), ga.get());
        std::string digits = magnitude.ToString();
        // The reference formats digits without a sign, so the minus is put in front here.
        std::string shortText = (a.IsNegative() ? "-" : "") + ShortFormatOfText(digits);
        ASSERT_EQ(a.ToShortString(), shortText) << text;
        ASSERT_EQ(a.RadixTen(), static_cast<int32_t>((text.size() - 1) / 3)) << text;
        if (!a.IsNegative()) {
            Mpz q, r;
            mpz_tdiv_qr_ui(q.get(), r.get(), ga.get(), 100);
            // The tens digit of the remainder must exceed 5 to round up: 11 259 gives 112, and 11
            // 260 gives 113.
            if (mpz_get_ui(r.get()) / 10 > 5) mpz_add_ui(q.get(), q.get(), 1);
            ASSERT_EQ(Mpz(BigInteger::MultPercent(a)).ToString(), q.ToString()) << text;
        }
    }
}

TEST(BigIntegerAgainstGmp, ShortFormatAtEveryDigitCount) {
    // Each length from 1 to 400 digits, at 10^n - 1, 10^n and a value just past it: the digit
    // count estimate from the bit length is off by one exactly at such edges.
    Mpz power;
    for (unsigned n = 0; n < 400; ++n) {
        mpz_ui_pow_ui(power.get(), 10, n);
        for (long delta : {-1L, 0L, 1L}) {
            Mpz v;
            // GMP's _ui functions take unsigned numbers, so the step of -1 needs a subtraction of
            // its own.
            if (delta < 0)
                mpz_sub_ui(v.get(), power.get(), 1);
            else
                mpz_add_ui(v.get(), power.get(), static_cast<unsigned long>(delta));
            std::string text = v.ToString();
            BigInteger value(text);
            ASSERT_EQ(value.ToShortString(), ShortFormatOfText(text)) << text;
            // The edges matter for groups of three digits as well: 999 gives 2 / 3 = 0 and 1000
            // gives 3 / 3 = 1.
            ASSERT_EQ(value.RadixTen(), static_cast<int32_t>((text.size() - 1) / 3)) << text;
        }
    }
    // Powers of two cross digit counts at every bit length.
    for (unsigned bits = 1; bits < 2000; ++bits) {
        mpz_ui_pow_ui(power.get(), 2, bits);
        std::string text = power.ToString();
        ASSERT_EQ(BigInteger(text).ToShortString(), ShortFormatOfText(text)) << text;
    }
}

TEST(BigIntegerAgainstGmp, PowMatches) {
    ValueSource source(4);
    Mpz expected;
    for (int round = 0; round < 300; ++round) {
        BigInteger a = source.Next(6);
        // Exponents run from 0 to 22 and start over. Exponent 0 must give 1, which GMP also
        // returns for a base of zero.
        unsigned exponent = static_cast<unsigned>(round % 23);
        Mpz ga(a);
        mpz_pow_ui(expected.get(), ga.get(), exponent);
        ASSERT_EQ(Mpz(a.Pow(static_cast<int>(exponent))).ToString(), expected.ToString())
            << ga.ToString() << "^" << exponent;
    }
}

}  // namespace
}  // namespace pixling
