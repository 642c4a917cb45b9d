#pragma once
// A contact sheet: every written picture, scaled up, on one checkered page,
// for looking at the art. Not part of the content.

#include <string>

#include "assets.h"

namespace artgen {

// Lays out the pictures whose path starts with `prefix` (all when empty).
bool WriteContactSheet(const Assets& assets, const std::string& file, const std::string& prefix,
                       int scale);

}  // namespace artgen
