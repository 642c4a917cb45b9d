#pragma once
// Every picture, animation set and sound the game loads by content path, in one list. Paths
// that carry a number are spelled out over their whole range: the looks and lines of the
// character, the stages, and the rows of the sheets that name pictures by index.

#include <string>
#include <vector>

#include "content_check/content_sheets.h"

namespace pixling {

enum class AssetKind { picture, animationSet, sound };

struct AssetUse {
    AssetKind kind;
    std::string path;  // content path: "Icon/pixel2", "AnimatorController/Character3"
    std::string usedAs;
    int sprites = 1;  // sprites the picture must hold (a sheet shown by its second sprite: 2)
    std::vector<double> blends;  // "at" values an animation set must offer
};

// Ranges that come from a sheet use the loaded rows; a sheet that failed to load gives the
// game's fixed counts where there are any (40 forms, 5 skills, 8 achievements), else nothing.
std::vector<AssetUse> UsedAssets(const ContentSheets& sheets);

}  // namespace pixling
