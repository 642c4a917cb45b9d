#pragma once
// The check of a content folder before the game is shipped or run on it: every sheet loads,
// the sheets hold what the game relies on, every text key has its three texts and every
// picture, animation set and sound the game uses is there in a form it reads.

#include <filesystem>
#include <iosfwd>

#include "content_check/content_problem.h"

namespace pixling {

// The problems found, in the order sheets, sheet invariants, texts, assets; none when the
// content is sound.
ContentProblems CheckContent(const std::filesystem::path& contentDir);

// Prints one line per problem ("<place>: <message>") to `out` and a summary; returns 0 when
// there is none and 1 otherwise.
int RunContentCheck(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace pixling
