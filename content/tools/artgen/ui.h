#pragma once
// Screen pieces under "UI/": nine-slice buttons, panels and cells, the four
// relic rank frames, bars, the field objects' charge bar and mask, the aim
// dot and arrow, badges and small symbols. Borders are in the sidecars.

#include "assets.h"

namespace artgen {

void WriteUi(Assets& assets);

}  // namespace artgen
