/*
 * Checks the value assets from three sides: the short text a BigIntegerVariable derives from its
 * amount, the JSON an asset is stored as, and the reading of malformed records. Assets go to JSON
 * and back through nlohmann's conversions, so the key names compared here are the stored format
 * itself. A rejected record must throw FormatError and leave the asset it was read into as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "numbers/errors.h"
#include "numbers/value_assets.h"

namespace pixling {
namespace {

TEST(BigIntegerVariable, MirrorsItsShortTextOnEachAssignmentOnlyWhenShown) {
    std::vector<std::string> shown;
    BigIntegerVariable pixels(BigInteger(0), true);
    pixels.showText = [&](const std::string& text) { shown.push_back(text); };

    pixels.SetValue(BigInteger(1500));
    // 123456 / 1000 is 123.456 and reads 123.45K: digits past the second decimal are cut, not
    // rounded. 1500 gives 1.5K, without a trailing zero.
    pixels.SetValue(BigInteger(123456));
    EXPECT_EQ(pixels.SValue(), "123.45K");
    EXPECT_EQ(shown, (std::vector<std::string>{"1.5K", "123.45K"}));

    // With toShow off the amount still changes, but showText is not called, so the list stays at
    // two entries.
    pixels.toShow = false;
    pixels.SetValue(BigInteger(7));
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(pixels.SValue(), "7");
}

TEST(BigIntegerVariable, ShortTextFollowsEveryNewValue) {
    BigIntegerVariable coins(BigInteger(999));
    EXPECT_TRUE(coins.IsDirty());
    EXPECT_EQ(coins.SValue(), "999");
    coins.SetValue(BigInteger(1000));
    EXPECT_TRUE(coins.IsDirty());
    EXPECT_EQ(coins.SValue(), "1K");
    // A text written over the cache never stands in for the amount.
    coins.SetSValue("stale");
    EXPECT_EQ(coins.SValue(), "1K");
}

TEST(BigIntegerVariable, StoredFormKeepsTextAndNumber) {
    BigIntegerVariable crystal(BigInteger("987654321"));
    crystal.SValue();
    nlohmann::json stored = crystal;
    EXPECT_EQ(stored["sValue"], "987.65M");
    EXPECT_EQ(stored["value"], nlohmann::json(BigInteger("987654321")));

    BigIntegerVariable restored;
    stored.get_to(restored);
    EXPECT_EQ(restored.Value(), BigInteger("987654321"));
    EXPECT_EQ(restored.SValue(), "987.65M");
}

TEST(BigIntegerVariable, RestoreRecomputesAStaleStoredText) {
    nlohmann::json stored = {{"sValue", "1K"}, {"value", BigInteger(2500)}};
    // The asset has already given out its own text for 1, so after the restore neither that text
    // nor the stored 1K may survive: 2500 has to read 2.5K.
    BigIntegerVariable asset(BigInteger(1));
    asset.SValue();
    stored.get_to(asset);
    EXPECT_EQ(asset.SValue(), "2.5K");
}

TEST(BigIntegerVariable, BrokenRecordChangesNothing) {
    const std::vector<nlohmann::json> broken = {
        nlohmann::json::array(),
        {{"value", BigInteger(5)}},
        {{"sValue", 5}, {"value", BigInteger(5)}},
        {{"sValue", "5"}},
        {{"sValue", "5"}, {"value", "5"}},
    };
    for (const nlohmann::json& record : broken) {
        // A fresh asset for each record, so 42 is known to be the amount before the read. The
        // second and third records carry a good value of 5, which must not be taken over when the
        // text beside it is missing or of the wrong type.
        BigIntegerVariable asset(BigInteger(42));
        EXPECT_THROW(record.get_to(asset), FormatError) << record.dump();
        EXPECT_EQ(asset.Value(), BigInteger(42)) << record.dump();
        EXPECT_EQ(asset.SValue(), "42");
    }
}

TEST(ValueAssets, StoredFormsRoundTrip) {
    IntegerVariable wave;
    wave.SetValue(-17);
    IntegerList ids;
    ids.list = {3, 1, 4};
    Timer clock;
    clock.SetCurrentTime(250000000);
    GenTimer schedule{12, 1000, 1300, 300};

    EXPECT_EQ(nlohmann::json(wave), nlohmann::json({{"value", -17}}));
    EXPECT_EQ(nlohmann::json(ids), nlohmann::json({{"list", {3, 1, 4}}}));
    EXPECT_EQ(nlohmann::json(clock), nlohmann::json({{"currentTime", 250000000}}));
    EXPECT_EQ(nlohmann::json(schedule),
              nlohmann::json(
                  {{"activatedStage", 12}, {"lastGen", 1000}, {"nextGen", 1300}, {"genGap", 300}}));

    EXPECT_EQ(nlohmann::json(wave).get<IntegerVariable>().Value(), -17);
    EXPECT_EQ(nlohmann::json(ids).get<IntegerList>().list, ids.list);
    EXPECT_EQ(nlohmann::json(clock).get<Timer>().CurrentTime(), 250000000);
    EXPECT_EQ(nlohmann::json(schedule).get<GenTimer>(), schedule);
}

TEST(ValueAssets, BrokenRecordsThrowAndKeepTheValue) {
    IntegerVariable wave;
    wave.SetValue(9);
    EXPECT_THROW(nlohmann::json({{"value", 1.5}}).get_to(wave), FormatError);
    // 4294967296 is 2^32 and would turn into 0 if cut down to 32 bits, so it has to be refused
    // before any narrowing.
    EXPECT_THROW(nlohmann::json({{"value", 4294967296LL}}).get_to(wave), FormatError);
    EXPECT_THROW(nlohmann::json({{"other", 1}}).get_to(wave), FormatError);
    EXPECT_EQ(wave.Value(), 9);

    IntegerList ids;
    ids.list = {1, 2};
    EXPECT_THROW(nlohmann::json({{"list", {1, "2"}}}).get_to(ids), FormatError);
    EXPECT_EQ(ids.list, (std::vector<int32_t>{1, 2}));

    GenTimer schedule{1, 2, 3, 4};
    // The two keys present are good, but nextGen and genGap are missing. Writing fields as they
    // are read would leave 5, 6, 3, 4 behind.
    EXPECT_THROW(nlohmann::json({{"activatedStage", 5}, {"lastGen", 6}}).get_to(schedule),
                 FormatError);
    EXPECT_EQ(schedule, (GenTimer{1, 2, 3, 4}));
}

}  // namespace
}  // namespace pixling
