/*
 * Checks a path one segment at a time, purely as text.
 */
#include "presentation/content_path.h"

namespace pixling {

bool IsContentPath(std::string_view path) {
    if (path.empty() || path.find_first_of("\\#") != std::string_view::npos) return false;
    while (true) {
        const size_t end = path.find('/');
        const std::string_view segment = path.substr(0, end);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string_view::npos) return true;
        // For "Icon/" the rest is now empty, so the next round rejects it as an empty segment.
        path.remove_prefix(end + 1);
    }
}

}  // namespace pixling
