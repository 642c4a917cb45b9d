#pragma once
// The ten theme backgrounds, "Background/1".."Background/10" (theme + 1).
// The game zooms them from 8x (first stage) down to 1x (last stage), so the
// centre stays calm and the whole picture reads as a scene at 1x.

#include "assets.h"

namespace artgen {

void WriteBackgrounds(Assets& assets);

}  // namespace artgen
