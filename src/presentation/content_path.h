#pragma once
// Content paths name files below the content's assets folder ("Icon/diamond",
// "Character/char3-1"). Paths that come with the content are checked before use so that none
// reaches outside that folder.

#include <string_view>

namespace pixling {

// Slash-separated names, none empty, "." or ".."; no backslash and no frame mark '#'.
bool IsContentPath(std::string_view path);

}  // namespace pixling
