/*
 * Checks a table of second counts against the minutes-and-seconds text that
 * RelicIdentifier::ClockString gives.
 */
#include <gtest/gtest.h>

#include "progression/relic_identifier.h"

namespace pixling {
namespace {

// 60009 is 1000 * 60 + 9, hence "1000:09"; a negative count shows as zero.
TEST(ClockString, MinutesKeepTwoDigitsAndAreNotFoldedIntoHours) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00"},    {5, "00:05"},     {59, "00:59"},      {60, "01:00"},
        {65, "01:05"},   {599, "09:59"},   {600, "10:00"},     {3599, "59:59"},
        {3600, "60:00"}, {7260, "121:00"}, {60009, "1000:09"}, {-7, "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RelicIdentifier::ClockString(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace pixling
