#pragma once
// A ring drawn into a text's picture around its glyphs, so the text reads on any background
// while its label still draws one quad.

#include "platform/core/math.h"

namespace engine {

struct TextBitmap;

// Lays a ring of `color` under the glyphs: the ink seen from `width` pixels away in the eight
// compass directions (fractional widths blend between pixels), as eight copies of the text in
// that colour would cover it, with the glyphs composed over it. The bitmap needs `width` pixels
// of room round its ink for the ring to fit.
void AddTextOutline(TextBitmap& bitmap, float width, Color color);

}  // namespace engine
