#include "platform/core/content.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// An installed program finds its content beside itself ("../share/games/pixling" from
// /usr/games), so a tree installed under another prefix or root still works.
std::filesystem::path NextToProgram(const std::filesystem::path& relative) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return relative;
    return (program.parent_path() / relative).lexically_normal();
}

}  // namespace

Content::Content(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Content::DefaultRoot() {
    if (const char* env = std::getenv("PIXLING_CONTENT_DIR"); env && *env) return env;
#ifdef PIXLING_CONTENT_DIR
    const std::filesystem::path built = PIXLING_CONTENT_DIR;
    return built.is_relative() ? NextToProgram(built) : built;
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
