/*
 * Checks how marked-up text is split into runs, each carrying the text, colour, size and font in
 * force at that point. ParseRichText does the splitting. A run leaves its colour unset when no
 * colour tag is open, and SizeFor turns its size tags into a size for a given base. Text that is
 * not a valid tag has to come through unchanged, and ParseColor is also tested by itself.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Parts from 0 to 255 become fractions of 255, with full opacity.
Color Hex(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

TEST(RichTextTest, NestedTagsStyleTheirRunsAndCloseInOrder) {
    auto runs =
        ParseRichText("a<color=#f8c53a>b<size=60%>c<color=#000000>d</color>e</size>f</color>g");
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].color);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(*runs[1].color, Hex(0xf8, 0xc5, 0x3a));
    EXPECT_EQ(runs[2].text, "c");
    // 60% of a base of 50 is 30.
    EXPECT_FLOAT_EQ(runs[2].SizeFor(50), 30);
    EXPECT_EQ(*runs[3].color, Hex(0, 0, 0));
    EXPECT_FLOAT_EQ(runs[3].SizeFor(50), 30);
    EXPECT_EQ(runs[4].text, "e");  // the inner colour closed, the size still open
    EXPECT_EQ(*runs[4].color, Hex(0xf8, 0xc5, 0x3a));
    EXPECT_FLOAT_EQ(runs[4].SizeFor(50), 30);
    EXPECT_EQ(runs[5].text, "f");
    EXPECT_FLOAT_EQ(runs[5].SizeFor(50), 50);
    EXPECT_EQ(runs[6].text, "g");
    EXPECT_FALSE(runs[6].color);
}

// Each kind of tag is closed independently. Run "c" has lost the colour but keeps 50% of 40, which
// is 20.
TEST(RichTextTest, ClosingATagRestoresItsKindEvenAcrossOtherKinds) {
    // The colour closes while a size opened after it is still in force.
    auto runs = ParseRichText("<color=red>a<size=50%>b</color>c</size>d");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[1].color);
    EXPECT_FALSE(runs[2].color);
    EXPECT_FLOAT_EQ(runs[2].SizeFor(40), 20);
    EXPECT_FLOAT_EQ(runs[3].SizeFor(40), 40);
}

TEST(RichTextTest, SizesMultiplyAndAbsoluteSizesReset) {
    // Nested percentages multiply: 100 * 0.5 * 0.5 = 25. An absolute size replaces the base, so
    // the second run is 40 * 0.5 = 20 whatever base is passed. Tags left open at the end still
    // apply.
    auto runs = ParseRichText("<size=50%><size=50%>a</size></size><size=40><size=50%>b");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[0].SizeFor(100), 25);
    EXPECT_FLOAT_EQ(runs[1].SizeFor(100), 20);
}

TEST(RichTextTest, UnknownOrMalformedTagsStayText) {
    for (const char* text :
         {"<b>bold</b>", "<color=#zzzzzz>x", "<color=#zzz>x", "<size=big>x", "<size=abc%>x",
          "<size=>x", "<size=%>x", "<size=-4>x", "<size=inf>x", "<size=infinity%>x", "<size=nan>x",
          "<size=1e99>x", "a < b > c", "<font=>x", "<color=#12345>x", "1 <3", "<color=red"}) {
        auto runs = ParseRichText(text);
        // A refused tag must not split the text either, so even two of them in one string leave a
        // single run.
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0].text, text);
        EXPECT_FALSE(runs[0].color) << text;
    }
}

TEST(RichTextTest, UnmatchedClosingTagsAreDropped) {
    // Dropped tags do not end a run, as the style is the same on both sides of them.
    auto runs = ParseRichText("a</color>b</size></font>c");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "abc");
}

TEST(RichTextTest, FontTagsNameTheFaceUntilClosed) {
    auto runs = ParseRichText(
        "<font=NotoSansCJKkr-Regular SDF>\xED\x94\xBD\xEC\x85\x80</font> and "
        "<font=\"NotoSansCJKjp-Regular\">x");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].font, "NotoSansCJKkr-Regular SDF");
    EXPECT_EQ(runs[1].font, "");
    EXPECT_EQ(runs[1].text, " and ");
    EXPECT_EQ(runs[2].font, "NotoSansCJKjp-Regular");
}

TEST(RichTextTest, StoredLineBreaksBecomeNewLines) {
    // The first break is a backslash followed by the letter n, the second a real newline
    // character.
    auto runs = ParseRichText("one\\ntwo\nthree");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "one\ntwo\nthree");
}

TEST(RichTextTest, ColourForms) {
    // The short form repeats each digit, so f becomes ff. With eight digits the last two are the
    // opacity: 80 is 128 of 255.
    EXPECT_EQ(*ParseColor("#fff"), Color::White());
    EXPECT_EQ(*ParseColor("#00000080"), (Color{0, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(*ParseColor("#F8C53A"), Hex(0xf8, 0xc5, 0x3a));
    EXPECT_FALSE(ParseColor("f8c53a"));
    EXPECT_FALSE(ParseColor("#f8c53"));
}

}  // namespace
}  // namespace engine
