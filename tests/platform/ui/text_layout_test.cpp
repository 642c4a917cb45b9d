/*
 * Exercises text from markup to placed runs: a marked-up string is parsed, LayoutText places it in
 * a box, and the tests read back the runs' text, face, pixel size and position. Expected widths
 * are built from Fonts::Advance instead of fixed pixel numbers, so wrapping tests hold for
 * whatever font is installed. Fonts is configured through static calls shared by all tests, so a
 * test that changes the configuration relies on a later Configure to restore it. The last tests
 * check glyph drawing, the missing-font error and UTF-8 decoding directly.
 */
#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/fonts.h"

namespace engine {
namespace {

std::string LineTexts(const TextLayout& layout) {
    // Runs joined, with '|' where a new line starts (runs of one line share their top).
    std::string out;
    // Starts far above any real top, so the first run counts as a new line. The separator is
    // tested before line is raised from -1, which keeps a leading '|' out of the result.
    float lastTop = -1e9f;
    int line = -1;
    for (const PlacedRun& r : layout.runs) {
        // Tops must differ by more than one pixel to count as a new line, so small rounding
        // differences within a line do not split it.
        if (r.top > lastTop + 1 && line >= 0) out += "|";
        if (r.top > lastTop + 1) ++line;
        lastTop = std::max(lastTop, r.top);
        out += r.text;
    }
    return out;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from here, so without the font neither Configure nor the test body runs.
    // Otherwise each test starts from the default configuration, whatever an earlier one set.
    void SetUp() override {
        if (!std::filesystem::exists(FontConfig::kNotoCjk))
            GTEST_SKIP() << "fonts-noto-cjk missing";
        Fonts::Configure(FontConfig{});
    }
    TextStyleOptions style;
};

TEST_F(TextLayoutTest, LatinWrapsBetweenWords) {
    style.fontSize = 20;
    float word = Fonts::Advance(0, 20, 'a') * 5;
    // Room for two five-letter words and a space, not three.
    TextLayout layout = LayoutText(ParseRichText("aaaaa aaaaa aaaaa"), style, word * 2.5f, 100);
    ASSERT_EQ(layout.LineCount(), 2);
    EXPECT_EQ(LineTexts(layout), "aaaaa aaaaa|aaaaa");
}

TEST_F(TextLayoutTest, CjkWrapsBetweenAnyTwoCharacters) {
    style.fontSize = 20;
    const std::string ka = "\xE3\x81\x8B";  // か
    float glyph = Fonts::Advance(0, 20, U'\u304B');
    // At 2.5 glyphs a line, five characters without any space must split as 2, 2 and 1.
    TextLayout layout = LayoutText(ParseRichText(ka + ka + ka + ka + ka), style, glyph * 2.5f, 100);
    EXPECT_EQ(layout.LineCount(), 3);
    EXPECT_EQ(LineTexts(layout), ka + ka + "|" + ka + ka + "|" + ka);
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineIsCut) {
    style.fontSize = 20;
    float glyph = Fonts::Advance(0, 20, 'm');
    // Four of the six letters fit in 4.5 glyphs; the other two go to the next line although there
    // is no space to break at.
    TextLayout layout = LayoutText(ParseRichText("mmmmmm"), style, glyph * 4.5f, 100);
    EXPECT_EQ(LineTexts(layout), "mmmm|mm");
}

TEST_F(TextLayoutTest, NoWrapKeepsOneLineAndNewLinesStillBreak) {
    style.wordWrap = false;
    // The string holds a backslash and the letter n, not a newline character. The width of 10 is
    // far too small for the text, so a second break would mean wrapping was still on.
    TextLayout layout = LayoutText(ParseRichText("aaaa bbbb cccc\\ndd"), style, 10, 100);
    EXPECT_EQ(layout.LineCount(), 2);
}

TEST_F(TextLayoutTest, RunsAdvanceByTheirWidthIncludingSpacesAcrossFaces) {
    style.fontSize = 26;
    TextLayout layout = LayoutText(
        ParseRichText("<font=NotoSansCJKkr-Regular SDF>\xED\x95\x9C</font> and"), style, 0, 0);
    ASSERT_EQ(layout.runs.size(), 2u);
    // The space after the closing tag belongs to the second run and its face, so the gap between
    // the words comes from that run's own advance.
    EXPECT_EQ(layout.runs[1].text, " and");
    EXPECT_NEAR(layout.runs[1].x, layout.runs[0].x + layout.runs[0].width, 0.01);
    EXPECT_GT(Fonts::Advance(layout.runs[1].face, 26, ' '), 0);
}

TEST_F(TextLayoutTest, FontTagsPickTheKoreanAndJapaneseFaces) {
    TextLayout layout = LayoutText(
        ParseRichText(
            "<font=NotoSansCJKkr-Regular SDF>\xED\x95\x9C</font><font=NotoSansCJKjp-Regular>"
            "\xE6\xBC\xA2</font>a"),
        style, 0, 0);
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_EQ(layout.runs[0].face, Fonts::FaceFor(FontConfig::kKoreanTag));
    EXPECT_EQ(layout.runs[1].face, Fonts::FaceFor(FontConfig::kJapaneseTag));
    EXPECT_EQ(layout.runs[2].face, Fonts::kDefaultFace);
    // Only these two are required to differ: the Japanese face may well equal the default one,
    // having the same file and index.
    EXPECT_NE(layout.runs[0].face, layout.runs[1].face);
}

TEST_F(TextLayoutTest, CodePointsMissingFromTheDefaultFaceFallBackToOneThatHasThem) {
    const char* latinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(latinOnly)) GTEST_SKIP() << "fonts-dejavu-core missing";
    FontConfig config;
    config.defaultFace = {latinOnly, 0};
    // Replaces the shared configuration for this test; the fixture's SetUp puts the default back
    // before the next one.
    Fonts::Configure(config);
    TextLayout layout = LayoutText(ParseRichText("ab\xED\x95\x9C"), style, 0, 0);  // ab한
    ASSERT_EQ(layout.runs.size(), 2u);
    EXPECT_EQ(layout.runs[0].face, Fonts::kDefaultFace);
    EXPECT_NE(layout.runs[1].face, Fonts::kDefaultFace);
    EXPECT_GT(layout.runs[1].width, 0);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    style.fontSize = 20;
    style.align = TextAlign::Right;
    TextLayout right = LayoutText(ParseRichText("ab"), style, 200, 100);
    EXPECT_NEAR(right.runs[0].x + right.runs[0].width, 200, 0.5);
    style.align = TextAlign::Center;
    TextLayout centre = LayoutText(ParseRichText("ab"), style, 200, 100);
    // Equal margins mean x = 200 - (x + width), hence 2x + width = 200. A run 30 wide would start
    // at 85.
    EXPECT_NEAR(centre.runs[0].x * 2 + centre.runs[0].width, 200, 0.5);
    EXPECT_GT(centre.runs[0].top, 10);  // vertically centred too
}

TEST_F(TextLayoutTest, AbsurdSizeTagsAreDrawnAtTheLargestSizeAndTheFontKeepsWorking) {
    // Sizes past the largest would need gigabytes of glyph pictures, or fail to open the
    // face, which would then leave every later text of the game blank.
    for (const char* text :
         {"<size=100000>W", "<size=1000000%>W", "<size=9000%><size=9000%><size=9000%>W"}) {
        TextLayout huge = LayoutText(ParseRichText(text), style, 0, 0);
        ASSERT_EQ(huge.runs.size(), 1u) << text;
        EXPECT_EQ(huge.runs[0].pixels, Fonts::kMaxPixels) << text;
    }
    // The other end of the range: a size far below one pixel is raised to 1, not rounded down to
    // nothing.
    TextLayout tiny = LayoutText(ParseRichText("<size=0.001%>W"), style, 0, 0);
    EXPECT_EQ(tiny.runs[0].pixels, 1);
    // Has to come after the extreme sizes, since it checks that they did not spoil the face for
    // ordinary text.
    style.fontSize = 20;
    TextLayout after = LayoutText(ParseRichText("abc"), style, 0, 0);
    ASSERT_EQ(after.runs.size(), 1u);
    EXPECT_GT(after.runs[0].width, 0);
}

// The pixels of one text drawn at one size into a fresh bitmap.
TextBitmap Drawn(int face, int pixels, const std::string& text) {
    TextBitmap bitmap;
    // The bitmap grows with the size, 160 by 40 at size 20, so large and small drawings have the
    // same room in proportion.
    bitmap.Reset(pixels * 8, pixels * 2);
    Fonts::Draw(face, pixels, text, Color{1, 1, 1, 1}, 0, 0, bitmap);
    return bitmap;
}

// Counts rows with at least one pixel whose top byte is not zero, which gives the height of the
// ink without depending on glyph shapes. The break makes a row count once.
int InkRows(const TextBitmap& bitmap) {
    int rows = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.pixels[size_t(y) * bitmap.width + x] >> 24) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST_F(TextLayoutTest, EverySizeAndFaceDrawsTheSameWhateverWasDrawnBefore) {
    // Faces of one file share a font whose size changes as texts ask; a text must not take the
    // size, glyphs or metrics of the one drawn before it. The Japanese face is the default
    // face's file and index, the Korean face another face of that file.
    const int korean = Fonts::FaceFor(FontConfig::kKoreanTag);
    const int japanese = Fonts::FaceFor(FontConfig::kJapaneseTag);
    const TextBitmap small = Drawn(Fonts::kDefaultFace, 20, "Wave 12");
    const TextBitmap kana = Drawn(japanese, 30, "ピクセル");
    const TextBitmap hangul = Drawn(korean, 26, "픽셀 진화");
    // Measured after other faces and sizes were drawn, so the shared font must first return to
    // size 20 for this to be right.
    const FontMetrics at20 = Fonts::Metrics(Fonts::kDefaultFace, 20);
    const TextBitmap large = Drawn(Fonts::kDefaultFace, 60, "Wave 12");
    const FontMetrics at60 = Fonts::Metrics(Fonts::kDefaultFace, 60);
    // Tripling the size should triple the metrics; the tolerance leaves room for rounding to whole
    // pixels at each size.
    EXPECT_NEAR(at60.lineSkip, 3 * at20.lineSkip, 3);
    EXPECT_GT(InkRows(large), 2 * InkRows(small));
    EXPECT_NEAR(Fonts::Advance(Fonts::kDefaultFace, 60, 'W'),
                3 * Fonts::Advance(Fonts::kDefaultFace, 20, 'W'), 1.5);
    // A size never drawn before (a fitted text's) renders too.
    EXPECT_GT(InkRows(Drawn(Fonts::kDefaultFace, 37, "Wave 12")), 20);
    // Back to the first sizes, in another order: the same pixels as the first time.
    EXPECT_EQ(Drawn(korean, 26, "픽셀 진화").pixels, hangul.pixels);
    EXPECT_EQ(Drawn(Fonts::kDefaultFace, 20, "Wave 12").pixels, small.pixels);
    EXPECT_EQ(Drawn(japanese, 30, "ピクセル").pixels, kana.pixels);
    EXPECT_EQ(Fonts::Metrics(Fonts::kDefaultFace, 20).lineSkip, at20.lineSkip);
    // Two blank bitmaps would also compare equal, so these checks make sure that the repeated
    // drawings really held glyphs.
    EXPECT_GT(InkRows(hangul), 15);
    EXPECT_GT(InkRows(kana), 15);
}

TEST_F(TextLayoutTest, BrokenUtf8LaysOutWithoutHangingOrCrashing) {
    std::string every;
    // Zero is left out, and the counter is an int because an 8-bit one could never reach 256 and
    // end the loop.
    for (int b = 1; b < 256; ++b) every.push_back(char(b));
    for (const std::string& text :
         {every, std::string("\xE6\xBC"), std::string("\xF0\x9F\x98"), std::string("a\xC0"),
          std::string("\xC0\x80<color=red>\xED\xA0\x80</color>\xF7\xBF\xBF\xBF")}) {
        TextLayout layout = LayoutText(ParseRichText(text), style, 200, 100);
        EXPECT_GE(layout.LineCount(), 1);
    }
}

// Does not use the fixture, so it runs without the Noto font installed, and it has to restore the
// default configuration itself at the end.
TEST(FontsTest, AMissingFontNamesTheFileAndTheSetting) {
    FontConfig config;
    config.defaultFace = {"/nonexistent/font.ttf", 0};
    Fonts::Configure(config);
    try {
        Fonts::Check();
        FAIL() << "no error for a missing font";
    } catch (const std::runtime_error& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("/nonexistent/font.ttf"), std::string::npos) << message;
        // The quotes are part of the search, so the message must name the setting as it is
        // written, not merely contain the word font.
        EXPECT_NE(message.find("\"font\""), std::string::npos) << message;
    }
    Fonts::Configure(FontConfig{});
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    // Three bytes make one character: ED gives D, 95 gives 15 and 9C gives 1C in hex, so D000 +
    // 540 + 1C = D55C.
    EXPECT_EQ(DecodeUtf8("a\xED\x95\x9C"), std::u32string(U"a\uD55C"));
    // The literal is split because 'a' is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "a"),
              std::u32string(U"\uFFFDa"));
    // A sequence cut short gives one replacement for each byte present, not one for the whole
    // sequence.
    EXPECT_EQ(DecodeUtf8("\xED\x95"), std::u32string(U"\uFFFD\uFFFD"));
    // Overlong forms (a hidden NUL, a slash), surrogates and code points past U+10FFFF are
    // not characters either: each of their bytes is replaced.
    for (const char* bad : {"\xC0\x80", "\xC1\xBF", "\xE0\x80\xAF", "\xF0\x80\x80\xAF",
                            "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF7\xBF\xBF\xBF"}) {
        const std::string text = bad;
        EXPECT_EQ(DecodeUtf8(text), std::u32string(text.size(), U'\uFFFD')) << text.size();
    }
    // The highest valid code point must pass, and a genuine U+FFFD in the input stays one
    // character instead of becoming three replacements.
    EXPECT_EQ(DecodeUtf8("\xF4\x8F\xBF\xBF\xEF\xBF\xBD"), std::u32string(U"\U0010FFFF\uFFFD"));
    std::string back;
    // Decoding and encoding again must give back the same bytes for characters of one, three and
    // four bytes.
    for (char32_t c : DecodeUtf8("x\xE6\xBC\xA2\xF0\x9F\x98\x80")) AppendUtf8(back, c);
    EXPECT_EQ(back, "x\xE6\xBC\xA2\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace engine
