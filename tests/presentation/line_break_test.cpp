// Lines break by each language's rules: every shipped text, in English, Korean and Japanese,
// laid out at the widths of the game's labels, never ends a line inside a word, and a text too
// long for its line is still wrapped inside the width.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/line_splits.h"
#include "platform/ui/fonts.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_layout.h"
#include "presentation/text_manager.h"

namespace pixling {
namespace {

using engine::LayoutText;
using engine::ParseRichText;
using engine::TextLayout;

class LineBreakTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(engine::FontConfig::kNotoCjk))
            GTEST_SKIP() << "fonts-noto-cjk missing";
        engine::Fonts::Configure(engine::FontConfig{});
        style.fontSize = 28;
    }
    TextLayout Layout(const std::string& text, float width) const {
        return LayoutText(ParseRichText(text), style, width, 0);
    }
    float Advance(char32_t c) const { return engine::Fonts::Advance(0, 28, c); }
    engine::TextStyleOptions style;
};

std::string Korean(const std::string& text) {
    return TextManager::kKoreanFontTag + text;
}
std::string Japanese(const std::string& text) {
    return TextManager::kJapaneseFontTag + text;
}

std::string Lines(const TextLayout& layout) {
    std::string out;
    for (const std::u32string& line : testing::LineTexts(layout)) {
        if (!out.empty()) out += "|";
        for (char32_t c : line) engine::AppendUtf8(out, c);
    }
    return out;
}

TEST_F(LineBreakTest, EachLanguageEndsLinesWhereItsReadersExpect) {
    struct Case {
        std::string tag;
        std::string text;
        std::string lines;  // the width is that of the widest of these, and a little more
    };
    const std::vector<Case> cases = {
        // A Japanese line ends between phrases, not inside the words クラウド or 保存.
        {TextManager::kJapaneseFontTag, "クラウドに保存しました。", "クラウドに保存|しました。"},
        // A Korean line ends between words, never inside 저장되었어요.
        {TextManager::kKoreanFontTag, "클라우드에 저장되었어요.", "클라우드에|저장되었어요."},
        // Japanese brackets stay with the word they enclose.
        {TextManager::kJapaneseFontTag, "「ショップ」で買えます！", "「ショップ」|で買えます！"},
        // Latin text between words.
        {"", "Wave 5 - 2 to go", "Wave 5 - 2|to go"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float width = 0;
        for (size_t at = 0; at != std::string::npos;) {
            const size_t bar = c.lines.find('|', at);
            const std::string line = c.lines.substr(at, bar == std::string::npos ? bar : bar - at);
            width = std::max(width, Layout(c.tag + line, 0).bounds.w);
            at = bar == std::string::npos ? bar : bar + 1;
        }
        EXPECT_EQ(Lines(Layout(c.tag + c.text, width + Advance('i'))), c.lines);
    }
}

TEST_F(LineBreakTest, APhraseWiderThanTheLineIsStillWrappedInsideIt) {
    const float em = Advance(U'\u30AF');
    // A Japanese phrase of 12 characters in a line of 5: broken where the strict rules allow,
    // so the small ッ and the long mark ー never start a line.
    const TextLayout japanese = Layout(Japanese("スペシャルアップグレード"), em * 5);
    EXPECT_GE(japanese.LineCount(), 3);
    for (float w : japanese.lineWidths) EXPECT_LE(w, em * 5 + 0.5f);
    for (const std::u32string& line : testing::LineTexts(japanese)) {
        EXPECT_FALSE(testing::NoLineStartsWith(line.front())) << Lines(japanese);
    }
    // A Korean word longer than the line is cut rather than drawn past the edge.
    const TextLayout korean = Layout(Korean("가나다라마바사아자차카"), em * 4);
    for (float w : korean.lineWidths) EXPECT_LE(w, em * 4 + 0.5f);
    EXPECT_EQ(Lines(korean).substr(0, 12), "가나다라");
}

TEST_F(LineBreakTest, NoShippedTextCutsAWordInAnyLanguage) {
    std::ifstream in(std::filesystem::path(PIXLING_CONTENT_DIR) / "sheets" / "General.json");
    ASSERT_TRUE(in) << "the shipped text sheet";
    const nlohmann::json sheet = nlohmann::json::parse(in);
    const nlohmann::json& rows = sheet["rows"];
    ASSERT_GT(rows.size(), 100u);
    int laidOut = 0;
    for (const nlohmann::json& row : rows) {
        const std::string key = row.value("key", "");
        for (const char* column : {"eng", "kor", "jap"}) {
            std::string text = row.value(column, "");
            // Placeholders as a number fills them.
            for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at)) {
                const size_t close = text.find('}', at);
                if (close == std::string::npos || close - at > 3) break;
                text.replace(at, close - at + 1, "12");
            }
            if (std::string(column) == "kor") text = Korean(text);
            if (std::string(column) == "jap") text = Japanese(text);
            // From a narrow button label to a wide popup line.
            for (float width : {300.f, 420.f, 560.f}) {
                const TextLayout layout = Layout(text, width);
                for (const std::string& cut : testing::WordSplits(layout, text)) {
                    ADD_FAILURE() << key << " (" << column << ", " << width << " px): " << cut;
                }
                ++laidOut;
            }
        }
    }
    EXPECT_GT(laidOut, 1000);
}

}  // namespace
}  // namespace pixling
