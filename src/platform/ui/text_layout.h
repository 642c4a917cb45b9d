#pragma once
// Lines of styled runs placed in a label's rectangle: word wrap by the line-breaking rules of
// the text's language (the language of its first font tag; see line_breaks.h), alignment, line
// height from the largest face on the line.

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rich_text.h"
#include "platform/video/geometry.h"

namespace engine {

enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

struct TextStyleOptions {
    float fontSize = 32;
    Color color = Color::White();
    TextAlign align = TextAlign::TopLeft;
    bool wordWrap = true;
    float lineSpacing = 1;  // multiplies each line's height
};

// A piece of one line in one face, size and colour. Positions are from the
// rectangle's top-left, y down, in the label's units.
struct PlacedRun {
    int face = 0;
    int pixels = 0;
    std::string text;
    Color color;
    float x = 0;
    float top = 0;  // top of the face's ascent box
    float width = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<PlacedRun> runs;
    std::vector<float> lineWidths;
    Rect bounds;  // of all runs, same coordinates as the runs
    int LineCount() const { return int(lineWidths.size()); }
};

// width and height are the rectangle's; a width of 0 never wraps.
TextLayout LayoutText(const std::vector<TextRun>& runs, const TextStyleOptions& style, float width,
                      float height);

}  // namespace engine
