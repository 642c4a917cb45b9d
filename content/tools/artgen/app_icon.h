#pragma once
// The program's icon for desktops and menus: the first creature form on a rounded plate of its
// theme's sky and ground, drawn at the usual icon sizes. The pixel art stays crisp: every size
// is a whole-number enlargement of a 16- or a 32-pixel drawing.

#include <string>
#include <vector>

#include "image.h"

namespace artgen {

// 16, 32, 48, 64, 128, 256 and 512.
const std::vector<int>& AppIconSizes();
Image AppIcon(int size);
// Writes <dir>/<N>x<N>/apps/pixling.png for every size (the icon theme's layout); the number of
// files that could not be written.
int WriteAppIcons(const std::string& dir);

}  // namespace artgen
