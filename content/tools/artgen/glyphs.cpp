/*
 * Stamps short strings onto a canvas: each character is looked up as fifteen bits, and the pen
 * moves on one four-column cell at a time.
 */
#include "glyphs.h"

namespace artgen {

namespace {

// Rows of three bits, top row first.
const char* Rows(char ch) {
    switch (ch) {
        case '0':
            return "111101101101111";
        case '1':
            return "010110010010111";
        case '2':
            return "111001111100111";
        case '3':
            return "111001111001111";
        case '4':
            return "101101111001001";
        case '5':
            return "111100111001111";
        case 'x':
            return "000101010101000";
        case '%':
            return "101001010100101";
        case '+':
            return "000010111010000";
        case '?':
            return "111001011000010";
        case '!':
            return "010010010000010";
        default:
            // An unlisted character is blank but still takes up a full cell.
            return "000000000000000";
    }
}

}  // namespace

void DrawGlyphs(Canvas& c, const std::string& text, int x, int y, int material, int scale) {
    for (char ch : text) {
        const char* rows = Rows(ch);
        // The bit for row r and column col sits at r * 3 + col, so a pattern must have 15
        // characters. Zeros leave the canvas as it was.
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 3; ++col)
                if (rows[r * 3 + col] == '1')
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx)
                            c.Pixel(x + col * scale + sx, y + r * scale + sy, material);
        x += 4 * scale;
    }
}

int GlyphsWidth(const std::string& text, int scale) {
    // Drops the gap after the last character: "x2" at scale 2 gives 2 * 4 * 2 - 2 = 14.
    return int(text.size()) * 4 * scale - scale;
}

}  // namespace artgen
