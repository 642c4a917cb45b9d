#pragma once
// A 3x5 pixel font for the few characters icons carry ("x2", "%", "+", "?").

#include <string>

#include "canvas.h"

namespace artgen {

// Draws text with its top-left at (x, y), each pixel `scale` canvas pixels wide.
void DrawGlyphs(Canvas& c, const std::string& text, int x, int y, int material, int scale = 1);
int GlyphsWidth(const std::string& text, int scale = 1);

}  // namespace artgen
