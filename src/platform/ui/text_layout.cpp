/*
 * Turns styled runs into positioned pieces of text inside a rectangle. Shape flattens the runs
 * into one glyph list, BreakLines cuts that list into lines, and LayoutText measures the lines and
 * then places them. Measuring and placing are separate passes because vertical alignment needs the
 * total height before the first line can be put down. Newlines stay in the glyph list until the
 * lines are cut, so an index into the glyphs is also an index into the break table.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/fonts.h"
#include "platform/ui/line_breaks.h"

namespace engine {
namespace {

struct Glyph {
    char32_t cp;
    int face;
    int pixels;
    Color color;
    float advance;
};

using Line = std::vector<Glyph>;

float LineWidth(const Line& line) {
    float w = 0;
    for (const Glyph& g : line) w += g.advance;
    return w;
}

void TrimTrailingSpaces(Line& line) {
    while (!line.empty() && line.back().cp == ' ') line.pop_back();
}

bool HasContent(const Line& line) {
    return std::any_of(line.begin(), line.end(), [](const Glyph& g) { return g.cp != ' '; });
}

// Sizes multiply through nested tags; whatever they come to, glyphs stay drawable.
int GlyphPixels(float size) {
    if (!(size >= 1)) return 1;  // NaN too
    // Tested before rounding, so a huge or infinite size never reaches the conversion to int.
    // Between the limits the nearest whole size is taken: 17.5 becomes 18.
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
            // Dropping the carriage return makes "\r\n" count as one line end.
            if (cp == '\r') continue;
            if (cp == '\t') cp = ' ';
            // The face is chosen for each code point, so one run can come out in several faces;
            // LayoutText splits it again where the face changes.
            int face = Fonts::FaceProviding(preferred, cp);
            float advance = cp == '\n' ? 0 : Fonts::Advance(face, pixels, cp);
            glyphs.push_back({cp, face, pixels, color, advance});
        }
    }
    return glyphs;
}

bool IsSpace(char32_t cp) {
    return cp == ' ' || cp == 0x3000;
}

// Greedy breaking at the language's line breaks: a piece (from one allowed break to the next)
// that does not fit moves to the next line; a piece wider than a whole line breaks where the
// rules allow if needed, and only a piece with no such place is cut between characters.
class LineBreaker {
public:
    LineBreaker(const std::vector<Glyph>& glyphs, const std::vector<LineBreak>& breaks,
                float maxWidth)
        : glyphs_(glyphs), breaks_(breaks), maxWidth_(maxWidth) {}

    // Handles the text one newline-separated paragraph at a time. The loop runs one step past the
    // last glyph so that the final paragraph is closed like the others: empty text gives one empty
    // line, and "a\n" gives two lines, the second empty. The result is moved out of lines_, so
    // call this once per object.
    std::vector<Line> Run() {
        size_t begin = 0;
        for (size_t i = 0; i <= glyphs_.size(); ++i) {
            if (i == glyphs_.size() || glyphs_[i].cp == '\n') {
                Paragraph(begin, i);
                // Trailing spaces are dropped here only when they push the line over the edge. On
                // a line that fits they stay and count towards its width, and so towards its
                // alignment.
                if (LineWidth(lines_.back()) > maxWidth_) TrimTrailingSpaces(lines_.back());
                if (i < glyphs_.size()) lines_.emplace_back();
                begin = i + 1;
            }
        }
        return std::move(lines_);
    }

private:
    void Paragraph(size_t begin, size_t end) {
        size_t piece = begin;
        for (size_t i = begin + 1; i <= end; ++i) {
            // The end test comes first because end can be one past the last glyph, where there is
            // no break entry to read.
            if (i == end || breaks_[i] == LineBreak::Allowed) {
                Place(piece, i, LineBreak::IfNeeded);
                piece = i;
            }
        }
    }

    // Puts glyphs [begin, end) on the current line or the next; `inside` is the weaker break
    // to try within the piece when it is wider than a line.
    void Place(size_t begin, size_t end, LineBreak inside) {
        if (begin >= end) return;
        // Spaces at the end of a piece may hang past the edge: they are dropped at the break.
        const float width = Width(begin, end) - TrailingSpaceWidth(begin, end);
        Line& line = lines_.back();
        // Only the part of the piece without its trailing spaces has to fit. With a limit of 100,
        // a line at 70 and a piece of 35 that ends in a space of 5, 70 + 30 is not over 100, so
        // the piece stays. A line holding only spaces doesn't count as filled, which stops a wide
        // piece from leaving a blank line above it.
        if (HasContent(line) && LineWidth(line) + width > maxWidth_) {
            TrimTrailingSpaces(line);
            // Growing lines_ may move its elements, so `line` must not be used after this; the
            // code below asks for lines_.back() again.
            lines_.emplace_back();
            while (begin < end && IsSpace(glyphs_[begin].cp)) ++begin;  // no line starts so
            // The piece was nothing but spaces. The new line stays and receives the next piece.
            if (begin == end) return;
        }
        // Measured again because leading spaces may just have been skipped. A single glyph wider
        // than the line can't be divided, so it is placed as it is.
        if (Width(begin, end) - TrailingSpaceWidth(begin, end) > maxWidth_ && end - begin > 1) {
            if (inside == LineBreak::IfNeeded) {
                size_t part = begin;
                for (size_t i = begin + 1; i <= end; ++i) {
                    if (i == end || breaks_[i] == LineBreak::IfNeeded) {
                        // Each part goes through the same fitting test, but with None, so a part
                        // that is still too wide falls to the character loop below and the
                        // recursion ends there.
                        Place(part, i, LineBreak::None);
                        part = i;
                    }
                }
                return;
            }
            for (size_t i = begin; i < end; ++i) {
                Line& current = lines_.back();
                // A line must have content before it can be closed, so each new line takes at
                // least one glyph however narrow the limit is. Spaces never open a line; they hang
                // past the edge instead. With a limit of 25 and five letters of 10 each, the lines
                // get 2, 2 and 1.
                if (HasContent(current) && !IsSpace(glyphs_[i].cp) &&
                    LineWidth(current) + glyphs_[i].advance > maxWidth_) {
                    lines_.emplace_back();
                }
                lines_.back().push_back(glyphs_[i]);
            }
            return;
        }
        lines_.back().insert(lines_.back().end(), glyphs_.begin() + long(begin),
                             glyphs_.begin() + long(end));
    }

    float Width(size_t begin, size_t end) const {
        float w = 0;
        for (size_t i = begin; i < end; ++i) w += glyphs_[i].advance;
        return w;
    }
    float TrailingSpaceWidth(size_t begin, size_t end) const {
        float w = 0;
        while (end > begin && IsSpace(glyphs_[end - 1].cp)) w += glyphs_[--end].advance;
        return w;
    }

    // Both vectors belong to the caller and must outlive this object.
    const std::vector<Glyph>& glyphs_;
    const std::vector<LineBreak>& breaks_;
    float maxWidth_;
    // Starts with one line so that lines_.back() is valid from the first call.
    std::vector<Line> lines_ = std::vector<Line>(1);
};

std::vector<Line> BreakLines(const std::vector<Glyph>& glyphs, const std::string& language,
                             float maxWidth, bool wrap) {
    // Without wrapping, only newlines end a line, and trailing spaces are kept.
    if (!wrap || maxWidth <= 0) {
        std::vector<Line> lines(1);
        for (const Glyph& g : glyphs) {
            if (g.cp == '\n') {
                lines.emplace_back();
            } else {
                lines.back().push_back(g);
            }
        }
        return lines;
    }
    std::u32string text;
    text.reserve(glyphs.size());
    // One code point per glyph, taken after Shape has dropped and replaced characters, keeps
    // breaks[i] in step with glyphs[i].
    for (const Glyph& g : glyphs) text.push_back(g.cp);
    const std::vector<LineBreak> breaks = LineBreaks(text, language);
    return LineBreaker(glyphs, breaks, maxWidth).Run();
}

// The language whose rules break the text: that of its first font tag.
const std::string& LanguageOf(const std::vector<TextRun>& runs) {
    for (const TextRun& run : runs) {
        if (!run.font.empty()) return Fonts::LanguageOf(run.font);
    }
    return Fonts::LanguageOf("");
}

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextStyleOptions& style, float width,
                      float height) {
    TextLayout layout;
    std::vector<Line> lines =
        BreakLines(Shape(runs, style), LanguageOf(runs), width, style.wordWrap);
    const int basePixels = GlyphPixels(style.fontSize);

    struct LineBox {
        float ascent = 0, height = 0, width = 0;
    };
    std::vector<LineBox> boxes;
    float total = 0;
    for (const Line& line : lines) {
        LineBox box;
        FontMetrics base = Fonts::Metrics(Fonts::kDefaultFace, basePixels);
        if (line.empty()) {
            // An empty line has no glyph to measure, so it takes its height from the default face
            // at the style's own size.
            box = {base.ascent, base.lineSkip * style.lineSpacing, 0};
        } else {
            for (const Glyph& g : line) {
                FontMetrics m = Fonts::Metrics(g.face, g.pixels);
                box.ascent = std::max(box.ascent, m.ascent);
                // Spacing scales the height but not the ascent, so extra room falls below the
                // line's text.
                box.height = std::max(box.height, m.lineSkip * style.lineSpacing);
            }
            box.width = LineWidth(line);
        }
        boxes.push_back(box);
        total += box.height;
    }

    const int align = int(style.align);
    // Relies on TextAlign listing its values row by row, three to a row. BottomRight is 8: 8 % 3
    // and 8 / 3 are both 2, so both factors are 1. Center is 4, which gives 0.5 and 0.5.
    const float hFactor = (align % 3) * 0.5f;  // left, centre, right
    const float vFactor = (align / 3) * 0.5f;  // top, middle, bottom
    // Negative when the text is taller than the rectangle: a total of 140 in a height of 100,
    // aligned to the middle, starts at -20 and overflows equally at both ends.
    float y = (height - total) * vFactor;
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
            // With a line ascent of 30, a run whose own ascent is 20 starts 10 lower.
            run.top = y + box.ascent - m.ascent;  // runs share the line's baseline
            // Groups by appearance, not by source run: neighbouring runs with equal face, size and
            // colour merge into one.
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
    // With no runs, lo and hi still hold their starting extremes, so bounds keeps its default.
    if (!layout.runs.empty()) layout.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return layout;
}

}  // namespace engine
