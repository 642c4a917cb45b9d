#pragma once
// Where a line of text may end, by the Unicode line-breaking rules (ICU) of the text's
// language: Latin text between words, Korean between words (never inside one), Japanese
// between phrases with its line-start and line-end rules (no line starts with 。or ー, none
// ends with 「).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class LineBreak : uint8_t {
    None,      // the characters on both sides belong together
    IfNeeded,  // allowed inside a phrase too long for a whole line
    Allowed,   // a good place to end a line
};

// One entry per position of text, 0 to text.size(): the break before text[i]. Position 0 and
// text.size() are None. A language of "" uses the rules common to all languages.
std::vector<LineBreak> LineBreaks(const std::u32string& text, const std::string& language);

}  // namespace engine
