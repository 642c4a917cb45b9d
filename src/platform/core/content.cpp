#include "platform/core/content.h"

#include <cstdlib>

namespace engine {

Content::Content(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Content::DefaultRoot() {
    if (const char* env = std::getenv("PIXLING_CONTENT_DIR"); env && *env) return env;
#ifdef PIXLING_CONTENT_DIR
    return PIXLING_CONTENT_DIR;
#else
    return "content";
#endif
}

std::filesystem::path Content::AssetFile(std::string_view path, std::string_view extension) const {
    // Asset paths come with the content; one that climbs out of the assets
    // folder or names an absolute file resolves to nothing.
    const std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute() || relative.has_root_name()) return {};
    for (const auto& part : relative) {
        if (part == "..") return {};
    }
    std::string file(path);
    file += extension;
    return root_ / "assets" / file;
}

void Content::RegisterTemplate(std::string path, TemplateBuilder builder) {
    templates_[std::move(path)] = std::move(builder);
}

const Content::TemplateBuilder* Content::FindTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace engine
