#pragma once
// The texts the game asks for: every key of sheets/text_keys.txt, the keys that tutorial rows
// name and the numbered keys of looks, field objects, achievements, relic families and ad
// offers must have a row in the text sheet with a text in each of the three languages.

#include <filesystem>

#include "content_check/content_problem.h"
#include "content_check/content_sheets.h"

namespace pixling {

void CheckTexts(const std::filesystem::path& contentDir, const ContentSheets& sheets,
                ContentProblems& problems);

}  // namespace pixling
