#pragma once
// The pictures, animation sets and sounds the game uses exist under <content>/assets and are in
// the forms the game reads: PNG pictures (with a sidecar giving their sprites when they hold
// several), animation sets whose frames name existing sprites, 16-bit mono PCM WAV sounds.

#include <filesystem>
#include <vector>

#include "content_check/content_problem.h"
#include "content_check/used_assets.h"

namespace pixling {

void CheckAssets(const std::filesystem::path& contentDir, const std::vector<AssetUse>& uses,
                 ContentProblems& problems);

}  // namespace pixling
