#include "platform/ui/line_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>

#include "platform/core/log.h"

namespace engine {
namespace {

// Making an iterator loads its rules (and for Japanese phrases a model): one per locale.
icu::BreakIterator* Iterator(const std::string& locale) {
    thread_local std::map<std::string, std::unique_ptr<icu::BreakIterator>> made;
    auto it = made.find(locale);
    if (it != made.end()) return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createLineInstance(icu::Locale(locale.c_str()), status));
    if (U_FAILURE(status)) {
        Log::Error("line breaks: no rules for '" + locale + "' (" + u_errorName(status) +
                   "); lines break between characters");
        iterator.reset();
    }
    return made.emplace(locale, std::move(iterator)).first->second.get();
}

// Marks every position the iterator allows with `kind`; offsets are UTF-16, positions are code
// points.
void Mark(const std::string& locale, const icu::UnicodeString& text,
          const std::vector<int32_t>& positionOfUnit, LineBreak kind,
          std::vector<LineBreak>& breaks) {
    icu::BreakIterator* iterator = Iterator(locale);
    if (!iterator) {
        for (size_t i = 1; i + 1 < breaks.size(); ++i) breaks[i] = std::max(breaks[i], kind);
        return;
    }
    iterator->setText(text);
    for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next()) {
        const int32_t position = positionOfUnit[size_t(at)];
        if (position > 0 && size_t(position) + 1 < breaks.size()) {
            breaks[size_t(position)] = std::max(breaks[size_t(position)], kind);
        }
    }
}

bool IsHangul(char32_t c) {
    switch (u_getIntPropertyValue(UChar32(c), UCHAR_LINE_BREAK)) {
        case U_LB_H2:
        case U_LB_H3:
        case U_LB_JL:
        case U_LB_JV:
        case U_LB_JT:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::vector<LineBreak> LineBreaks(const std::u32string& text, const std::string& language) {
    std::vector<LineBreak> breaks(text.size() + 1, LineBreak::None);
    if (text.size() < 2) return breaks;
    icu::UnicodeString units;
    std::vector<int32_t> positionOfUnit;
    for (size_t i = 0; i < text.size(); ++i) {
        const int32_t before = units.length();
        units.append(UChar32(text[i]));
        for (int32_t u = before; u < units.length(); ++u) positionOfUnit.push_back(int32_t(i));
    }
    positionOfUnit.push_back(int32_t(text.size()));

    if (language == "ja") {
        // Phrases are where a Japanese line ends; inside an over-long one the strict rules
        // still keep small kana and closing marks off a line start.
        Mark("ja@lb=strict", units, positionOfUnit, LineBreak::IfNeeded, breaks);
        Mark("ja@lb=strict;lw=phrase", units, positionOfUnit, LineBreak::Allowed, breaks);
        return breaks;
    }
    Mark(language, units, positionOfUnit, LineBreak::Allowed, breaks);
    if (language == "ko") {
        // Korean puts spaces between words, so a line never ends inside one (CSS keep-all).
        for (size_t i = 1; i < text.size(); ++i) {
            if (breaks[i] == LineBreak::Allowed && IsHangul(text[i - 1]) && IsHangul(text[i])) {
                breaks[i] = LineBreak::IfNeeded;
            }
        }
    }
    return breaks;
}

}  // namespace engine
