#pragma once
// Whether a laid-out text ends a line where a reader sees a word cut in two: between two
// letters of a Latin word, inside a Korean word, inside a katakana word ("クラウ/ド"), before a
// mark no Japanese line may start with (。、」ー small kana) or after one no line may end with
// (「（). Written from the reader's side, independently of the rules the layout uses.

#include <string>
#include <vector>

#include "platform/ui/fonts.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_layout.h"

namespace pixling::testing {

inline bool IsLatinWordChar(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}
inline bool IsHangulSyllable(char32_t c) {
    return c >= 0xAC00 && c <= 0xD7A3;
}
inline bool IsKatakana(char32_t c) {
    return c >= 0x30A1 && c <= 0x30FC && c != 0x30FB;
}
inline bool NoLineStartsWith(char32_t c) {
    static const std::u32string marks =
        U"、。，．・：；？！ー」』）］｝〕〉》】ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ),.!?:;"
        U"%";
    return marks.find(c) != std::u32string::npos;
}
inline bool NoLineEndsWith(char32_t c) {
    static const std::u32string marks = U"「『（［｛〔〈《【([{";
    return marks.find(c) != std::u32string::npos;
}

// The text of each line of a layout.
inline std::vector<std::u32string> LineTexts(const engine::TextLayout& layout) {
    std::vector<std::u32string> lines(size_t(layout.LineCount()));
    for (const engine::PlacedRun& run : layout.runs) {
        if (run.line >= 0 && size_t(run.line) < lines.size()) {
            lines[size_t(run.line)] += engine::DecodeUtf8(run.text);
        }
    }
    return lines;
}

// A description of each place where the layout's wrapping cuts a word; `source` is the text
// laid out (tags and all), so that a break at a space or at the text's own "\n" is told apart.
inline std::vector<std::string> WordSplits(const engine::TextLayout& layout,
                                           const std::string& source) {
    std::u32string plain;
    for (const engine::TextRun& run : engine::ParseRichText(source)) {
        for (char32_t c : engine::DecodeUtf8(run.text)) {
            if (c != '\r') plain.push_back(c == '\t' ? ' ' : c);
        }
    }
    const std::vector<std::u32string> lines = LineTexts(layout);
    std::vector<std::string> splits;
    size_t at = 0;  // where the current line's text continues in `plain`
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::u32string& line = lines[l];
        size_t start = at;
        bool gap = false;  // a space or a newline lies between this line and the one before
        while (start < plain.size() && plain.compare(start, line.size(), line) != 0) {
            gap = gap || plain[start] == ' ' || plain[start] == '\n' || plain[start] == 0x3000;
            ++start;
        }
        if (start >= plain.size() && !line.empty()) break;  // not found: nothing more to judge
        if (l > 0 && !gap && !line.empty() && !lines[l - 1].empty()) {
            const char32_t a = lines[l - 1].back(), b = line.front();
            const bool cut = (IsLatinWordChar(a) && IsLatinWordChar(b)) ||
                             (IsHangulSyllable(a) && IsHangulSyllable(b)) ||
                             (IsKatakana(a) && IsKatakana(b)) || NoLineStartsWith(b) ||
                             NoLineEndsWith(a);
            if (cut) {
                std::string shown;
                for (char32_t c : lines[l - 1]) engine::AppendUtf8(shown, c);
                shown += "/";
                for (char32_t c : line) engine::AppendUtf8(shown, c);
                splits.push_back(shown);
            }
        }
        at = start + line.size();
    }
    return splits;
}

}  // namespace pixling::testing
