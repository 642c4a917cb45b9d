// The stored form of a big number: what is written, what is read back, and what is refused.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "numbers/big_integer.h"
#include "numbers/errors.h"
#include "numbers/gmp_reference.h"

namespace pixling {
namespace {

using nlohmann::json;

// The text must be valid JSON, since json::parse reports broken syntax with nlohmann's own
// exception. A FormatError seen below therefore comes from the conversion to BigInteger.
BigInteger Read(const std::string& text) {
    return json::parse(text).get<BigInteger>();
}

TEST(BigIntegerStoredForm, WritesEveryEntryAndTheUsedCount) {
    // A value made from a machine integer keeps four entries however small it is, and entries
    // above the used count are written too. For -1 each word is 2^32 - 1 and two of them count as
    // used.
    EXPECT_EQ(json(BigInteger(5)).dump(), R"({"m_digits":{"m_data":[5,0,0,0],"m_dataUsed":1}})");
    EXPECT_EQ(
        json(BigInteger(-1)).dump(),
        R"({"m_digits":{"m_data":[4294967295,4294967295,4294967295,4294967295],"m_dataUsed":2}})");
    EXPECT_EQ(json(BigInteger()).dump(), R"({"m_digits":{"m_data":[0,0],"m_dataUsed":1}})");
}

TEST(BigIntegerStoredForm, ReadsBackExactlyWhatWasWritten) {
    reference::ValueSource source(7);
    for (int round = 0; round < 500; ++round) {
        BigInteger value = source.Next();
        json stored = value;
        BigInteger restored = json::parse(stored.dump()).get<BigInteger>();
        ASSERT_EQ(restored, value);
        // Equality ignores the array's length: a one-entry record of 5 equals BigInteger(5), which
        // has four entries. Comparing the JSON as well pins the length and the used count.
        ASSERT_EQ(json(restored), stored);
    }
}

TEST(BigIntegerStoredForm, SignComesFromTheTopBitOfTheLastStoredWord) {
    // Only the first word is used; the last entry's top bit makes the value negative.
    BigInteger value = Read(R"({"m_digits":{"m_data":[5,2147483648],"m_dataUsed":1}})");
    EXPECT_TRUE(value.IsNegative());
    // The used word gives 5 and the set top bit (2147483648 is 2^31) takes off 2^32: 5 -
    // 4294967296 = -4294967291.
    EXPECT_EQ(value, BigInteger(5) - BigInteger(int64_t{1} << 32));
    EXPECT_EQ(Read(R"({"m_digits":{"m_data":[4294967295],"m_dataUsed":1}})"), BigInteger(-1));
    EXPECT_EQ(Read(R"({"m_digits":{"m_data":[5],"m_dataUsed":1}})"), BigInteger(5));
    // High words above the used count that are zero only widen the array.
    EXPECT_EQ(Read(R"({"m_digits":{"m_data":[7,0,0,0],"m_dataUsed":3}})"), BigInteger(7));
    // With a used count of zero the value is 0, whatever the words hold.
    EXPECT_EQ(Read(R"({"m_digits":{"m_data":[9,9],"m_dataUsed":0}})"), BigInteger(0));
    // A read value takes part in arithmetic like any other.
    BigInteger odd = Read(R"({"m_digits":{"m_data":[1,0,7,2147483648],"m_dataUsed":2}})");
    EXPECT_EQ(odd + BigInteger(int64_t{1} << 32) * 2 - 1 + 1, odd + BigInteger(int64_t{1} << 33));
    EXPECT_EQ((odd - odd), BigInteger(0));
    // The two used words give 1 and the sign takes off 2^64, so the value is 1 -
    // 18446744073709551616. The 7 lies above the used count and adds nothing.
    EXPECT_EQ(odd.ToString(), "-18446744073709551615");
}

TEST(BigIntegerStoredForm, AdoptedCountBeyondTheArrayReadsSignWords) {
    // Heap-sized arrays, so that a read past the end is caught by the sanitizer build too.
    for (DigitsArray::Word top : {0u, DigitsArray::AllBits}) {
        DigitsArray words(20);
        words.MutableData()[0] = 5;
        for (int32_t i = 1; i < 20; ++i) words.MutableData()[i] = top;
        // Claims five words more than the array has, which a stored record may not do. The absent
        // words must read as copies of the sign, so all-ones words above the 5 give 5 - 2^32 and
        // zero words give 5.
        words.SetDataUsedUnchecked(25);
        BigInteger expected = top ? BigInteger(5) - BigInteger(int64_t{1} << 32) : BigInteger(5);
        EXPECT_EQ(BigInteger(std::move(words)), expected);
    }
}

TEST(BigIntegerStoredForm, RejectsMalformedRecords) {
    // Some cases sit just past a limit: 4294967296 is one more than a 32-bit word holds, and a
    // used count of 3 is one more than the two entries.
    const char* bad[] = {
        R"(5)",
        R"("12")",
        R"({})",
        R"({"m_digits":[1,2]})",
        R"({"m_digits":{"m_dataUsed":1}})",
        R"({"m_digits":{"m_data":[1,0]}})",
        R"({"m_digits":{"m_data":"1","m_dataUsed":1}})",
        R"({"m_digits":{"m_data":[],"m_dataUsed":0}})",
        R"({"m_digits":{"m_data":[1,0],"m_dataUsed":3}})",
        R"({"m_digits":{"m_data":[1,0],"m_dataUsed":-1}})",
        R"({"m_digits":{"m_data":[1,0],"m_dataUsed":1.5}})",
        R"({"m_digits":{"m_data":[1,0],"m_dataUsed":"1"}})",
        R"({"m_digits":{"m_data":[1,0],"m_dataUsed":99999999999}})",
        R"({"m_digits":{"m_data":[4294967296,0],"m_dataUsed":1}})",
        R"({"m_digits":{"m_data":[-1,0],"m_dataUsed":1}})",
        R"({"m_digits":{"m_data":[1.5,0],"m_dataUsed":1}})",
        R"({"m_digits":{"m_data":[null,0],"m_dataUsed":1}})",
        R"({"m_digits":{"m_data":[true,0],"m_dataUsed":1}})",
    };
    for (const char* text : bad) {
        BigInteger value = 42;
        EXPECT_THROW(value = Read(text), FormatError) << text;
        EXPECT_EQ(value, BigInteger(42)) << "a failed read changed the target: " << text;
    }
}

TEST(BigIntegerStoredForm, DeeplyNestedWordIsRefusedWithoutExhaustingTheStack) {
    constexpr size_t kDepth = 200000;
    std::string nested = std::string(kDepth, '[') + std::string(kDepth, ']');
    // The nested arrays stand where the first word belongs. Refusing them must not recurse once
    // per level, for example to print the bad word in the message.
    EXPECT_THROW(Read(R"({"m_digits":{"m_data":[)" + nested + R"(,0],"m_dataUsed":1}})"),
                 FormatError);
}

TEST(BigIntegerStoredForm, ErrorNamesTheField) {
    try {
        // Only the used count is wrong here, so the message has to name that field.
        Read(R"({"m_digits":{"m_data":[1,0],"m_dataUsed":3}})");
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("m_dataUsed"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace pixling
