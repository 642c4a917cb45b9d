#pragma once
// The ten themes, one per line of creature forms. Everything themed (the
// creatures, the backgrounds, the pixel tint) draws from these colours.

#include <array>
#include <string>

#include "color.h"

namespace artgen {

struct Theme {
    std::string name;
    Color body, belly, accent, accent2;
    Color eye;                        // pupil colour
    Color tint;                       // the theme colour that tints pixels and particles
    Color skyTop, skyBottom, ground;  // background
};

constexpr int kLines = 10;
constexpr int kStages = 4;
const std::array<Theme, kLines>& Themes();

}  // namespace artgen
