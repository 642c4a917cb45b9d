/*
 * Turns styled runs into placed pieces of text. Shape flattens the runs into one list of glyphs,
 * BreakLines cuts that list into lines, and LayoutText measures the lines, aligns the block and
 * gathers neighbouring glyphs of the same look into PlacedRuns. Because breaking works on glyphs
 * and not on runs, a word whose style changes in the middle still wraps as one word.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/fonts.h"

namespace engine {
namespace {

// One code point with its style resolved, so the later steps need not look back at the runs.
struct Glyph {
    char32_t cp;
    int face;
    int pixels;
    Color color;
    float advance;
};

using Line = std::vector<Glyph>;

float Width(const Line& line) {
    float w = 0;
    for (const Glyph& g : line) w += g.advance;
    return w;
}

// Used where a line wraps, so that invisible spaces do not shift centred or right-aligned text.
void TrimTrailingSpaces(Line& line) {
    while (!line.empty() && line.back().cp == ' ') line.pop_back();
}

// A line of spaces alone counts as empty, so a long word after an indent stays there and does not
// leave a blank line behind.
bool HasContent(const Line& line) {
    return std::any_of(line.begin(), line.end(), [](const Glyph& g) { return g.cp != ' '; });
}

// Sizes multiply through nested tags; whatever they come to, glyphs stay drawable.
int GlyphPixels(float size) {
    if (!(size >= 1)) return 1;  // NaN too
    // Comes before the rounding, since a huge float would not fit the integer.
    if (size >= float(Fonts::kMaxPixels)) return Fonts::kMaxPixels;
    return int(std::lround(size));
}

std::vector<Glyph> Shape(const std::vector<TextRun>& runs, const TextStyleOptions& style) {
    std::vector<Glyph> glyphs;
    for (const TextRun& run : runs) {
        int preferred = run.font.empty() ? Fonts::kDefaultFace : Fonts::FaceFor(run.font);
        int pixels = GlyphPixels(run.SizeFor(style.fontSize));
        Color color = run.color ? *run.color : style.color;
        for (char32_t cp : DecodeUtf8(run.text)) {
            // Dropped so that "\r\n" makes one line break.
            if (cp == '\r') continue;
            if (cp == '\t') cp = ' ';
            // The face is chosen for each character, so one run of a single style may come out as
            // several PlacedRuns.
            int face = Fonts::FaceProviding(preferred, cp);
            // A line break stays in the list as a marker without width; BreakLines consumes it,
            // and it enters no line.
            float advance = cp == '\n' ? 0 : Fonts::Advance(face, pixels, cp);
            glyphs.push_back({cp, face, pixels, color, advance});
        }
    }
    return glyphs;
}

// Hangul: Korean puts spaces between its words and is read badly when a word is split.
bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF);
}

// Chinese characters and kana have no spaces between words: a line may break between any two.
bool BreaksAnywhere(char32_t c) {
    return IsCjk(c) && !IsHangul(c);
}

// Greedy breaking: a word that does not fit moves to the next line; a word
// longer than a whole line is cut between characters.
std::vector<Line> BreakLines(const std::vector<Glyph>& glyphs, float maxWidth, bool wrap) {
    // Starting with one line means that empty text still has a line, and that a final line break
    // leaves an empty one after it.
    std::vector<Line> lines(1);
    bool limit = wrap && maxWidth > 0;
    size_t i = 0;
    while (i < glyphs.size()) {
        if (glyphs[i].cp == '\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        // A unit is a single space, a single character that breaks anywhere, or a stretch up to
        // the next of these or a line break: "ab cd" gives "ab", " " and "cd".
        size_t end = i + 1;
        if (glyphs[i].cp != ' ' && !BreaksAnywhere(glyphs[i].cp)) {
            while (end < glyphs.size() && glyphs[end].cp != ' ' && glyphs[end].cp != '\n' &&
                   !BreaksAnywhere(glyphs[end].cp)) {
                ++end;
            }
        }
        Line word(glyphs.begin() + long(i), glyphs.begin() + long(end));
        i = end;
        float wordWidth = Width(word);
        Line& line = lines.back();
        if (limit && HasContent(line) && Width(line) + wordWidth > maxWidth) {
            TrimTrailingSpaces(line);
            // Adding a line may move the others in memory, so the reference `line` must not be
            // used after this; the code below asks for lines.back() again.
            lines.emplace_back();
            if (word.front().cp == ' ') continue;  // no line starts with the breaking space
        }
        // A single glyph wider than the line cannot be cut, so it is placed as it is.
        if (limit && wordWidth > maxWidth && word.size() > 1) {
            for (const Glyph& g : word) {
                Line& current = lines.back();
                // A line without content takes the glyph even when it is too wide; a very narrow
                // label thus gets one glyph per line and no endless empty lines.
                if (HasContent(current) && Width(current) + g.advance > maxWidth)
                    lines.emplace_back();
                lines.back().push_back(g);
            }
            continue;
        }
        lines.back().insert(lines.back().end(), word.begin(), word.end());
    }
    return lines;
}

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextStyleOptions& style, float width,
                      float height) {
    TextLayout layout;
    std::vector<Line> lines = BreakLines(Shape(runs, style), width, style.wordWrap);
    const int basePixels = GlyphPixels(style.fontSize);

    struct LineBox {
        float ascent = 0, height = 0, width = 0;
    };
    // Heights are summed before anything is placed, because vertical alignment needs the total.
    std::vector<LineBox> boxes;
    float total = 0;
    for (const Line& line : lines) {
        LineBox box;
        FontMetrics base = Fonts::Metrics(Fonts::kDefaultFace, basePixels);
        if (line.empty()) {
            // A blank line has no glyphs to measure, so it takes its height from the default face
            // at the label's size.
            box = {base.ascent, base.lineSkip * style.lineSpacing, 0};
        } else {
            for (const Glyph& g : line) {
                FontMetrics m = Fonts::Metrics(g.face, g.pixels);
                box.ascent = std::max(box.ascent, m.ascent);
                box.height = std::max(box.height, m.lineSkip * style.lineSpacing);
            }
            box.width = Width(line);
        }
        boxes.push_back(box);
        total += box.height;
    }

    // Relies on the order of TextAlign, three rows of three: Right is 5, so 5 % 3 = 2 gives a
    // factor of 1 across and 5 / 3 = 1 gives 0.5 down.
    const int align = int(style.align);
    const float hFactor = (align % 3) * 0.5f;  // left, centre, right
    const float vFactor = (align / 3) * 0.5f;  // top, middle, bottom
    // Negative when the text is taller than the rectangle: 140 in 100, aligned to the middle,
    // starts at -20 and sticks out equally above and below.
    float y = (height - total) * vFactor;
    // Starts inside out so that the first run sets both corners.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (size_t l = 0; l < lines.size(); ++l) {
        const LineBox& box = boxes[l];
        float x = (width - box.width) * hFactor;
        layout.lineWidths.push_back(box.width);
        const Line& line = lines[l];
        for (size_t g = 0; g < line.size();) {
            PlacedRun run;
            run.face = line[g].face;
            run.pixels = line[g].pixels;
            run.color = line[g].color;
            run.x = x;
            run.line = int(l);
            FontMetrics m = Fonts::Metrics(run.face, run.pixels);
            run.top = y + box.ascent - m.ascent;  // runs share the line's baseline
            while (g < line.size() && line[g].face == run.face && line[g].pixels == run.pixels &&
                   line[g].color == run.color) {
                AppendUtf8(run.text, line[g].cp);
                run.width += line[g].advance;
                ++g;
            }
            x += run.width;
            float bottom = run.top + m.ascent + m.descent;
            lo = {std::min(lo.x, run.x), std::min(lo.y, run.top)};
            hi = {std::max(hi.x, run.x + run.width), std::max(hi.y, bottom)};
            layout.runs.push_back(std::move(run));
        }
        y += box.height;
    }
    if (!layout.runs.empty()) layout.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return layout;
}

}  // namespace engine
