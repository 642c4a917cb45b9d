#pragma once
// Rich text: "<color=#rrggbb>", "<size=60%>" or "<size=40>", "<font=name>" with
// their closing tags, nested; "\n" (the two characters, as texts are stored, or
// a real line break) starts a new line. Anything else in angle brackets is text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct TextRun {
    std::string text;  // UTF-8
    std::optional<Color> color;
    std::optional<float> sizePixels;  // an absolute size tag in force, else the label's size
    float sizeFactor = 1;             // percentages multiply the size in force
    std::string font;                 // the font tag in force, "" for the label's own

    float SizeFor(float baseSize) const {
        return (sizePixels ? *sizePixels : baseSize) * sizeFactor;
    }
    bool SameStyle(const TextRun& o) const {
        return color == o.color && sizePixels == o.sizePixels && sizeFactor == o.sizeFactor &&
               font == o.font;
    }
};

std::vector<TextRun> ParseRichText(std::string_view text);

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a basic colour name; nothing when malformed.
std::optional<Color> ParseColor(std::string_view value);

}  // namespace engine
