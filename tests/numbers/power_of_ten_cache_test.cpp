// The powers of ten behind the short format stay within their cache's bound, however many
// lengths of value are shown, and the formats stay right while powers come and go.

#include <gtest/gtest.h>

#include <string>

#include "numbers/big_integer.h"
#include "numbers/gmp_reference.h"
#include "numbers/power_of_ten.h"

namespace pixling {
namespace {

TEST(PowerOfTenCache, ShortFormatsOfEveryLengthKeepTheCacheWithinItsBound) {
    // Lengths from 1 to 20,000 digits, as a counter growing for a very long time would show.
    for (int digits = 1; digits <= 20000; digits += digits < 2000 ? 1 : 13) {
        std::string text(static_cast<size_t>(digits), '7');
        text[0] = '9';
        std::string shown = BigInteger(text).ToShortString();
        ASSERT_LE(limbs::PowerOfTenCachedBytes(), limbs::kPowerOfTenCacheBytes);
        if (digits % 997 == 0) {
            ASSERT_EQ(shown, reference::ShortFormatOfText(text)) << digits;
        }
    }
    EXPECT_GT(limbs::PowerOfTenCachedBytes(), 0u);
}

TEST(PowerOfTenCache, APowerHeldStaysValidAfterTheCacheLetsItGo) {
    auto held = limbs::PowerOfTen(25);
    for (int e = 5000; e < 9000; ++e) limbs::PowerOfTen(e);  // pushes 10^25 out
    ASSERT_EQ(held->Size(), 2);
    // 10^25 = 542101 * 2^64 + 1590897978359414784
    EXPECT_EQ((*held)[1], 542101u);
    EXPECT_EQ((*held)[0], 1590897978359414784u);
}

}  // namespace
}  // namespace pixling
