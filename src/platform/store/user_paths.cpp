/*
 * Works out the player's data and config folders afresh on each call, keeping no state. For either
 * folder a PIXLING_ variable wins, then the XDG base with "pixling" appended, then a base below
 * the home folder. An empty variable counts as unset throughout. Choosing a path creates nothing;
 * CreateFolder is the separate step for that.
 */
#include "platform/store/user_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/settings.h"

namespace engine {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::filesystem::path HomeDir() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    // Services started without HOME still have a passwd entry.
    std::vector<char> buffer(16384);
    // The entry's strings live in buffer, so pw_dir must become a path, which copies the text,
    // before this function ends. A user without an entry gives result 0 with found still null,
    // hence both tests.
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return found->pw_dir;
    }
    Log::Error(
        "user folders: neither HOME nor a passwd entry names a home folder; using the "
        "current folder");
    return std::filesystem::current_path();
}

// The base folders of the freedesktop layout; a relative value is invalid
// there and is ignored.
std::filesystem::path XdgBase(const char* variable, const char* homeRelative) {
    // XDG_DATA_HOME=/srv/data leads to /srv/data/pixling; a relative "data" falls through to the
    // home folder.
    std::filesystem::path base = Env(variable);
    if (!base.empty() && base.is_absolute()) return base;
    return HomeDir() / homeRelative;
}

}  // namespace

std::filesystem::path UserPaths::DataDir() {
    std::string overridden = Env("PIXLING_DATA_DIR");
    if (!overridden.empty()) return overridden;
    return XdgBase("XDG_DATA_HOME", ".local/share") / "pixling";
}

std::filesystem::path UserPaths::DataDir(const Settings& settings) {
    std::string chosen = settings.Get("data_dir", "");
    if (!chosen.empty()) return chosen;
    return DataDir();
}

std::filesystem::path UserPaths::ConfigDir() {
    std::string overridden = Env("PIXLING_CONFIG_DIR");
    if (!overridden.empty()) return overridden;
    return XdgBase("XDG_CONFIG_HOME", ".config") / "pixling";
}

bool UserPaths::CreateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is no error here, so repeated calls succeed.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("user folders: cannot create " + folder.string() + ": " + error.message());
        return false;
    }
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Error("user folders: " + folder.string() + " exists but is not a folder");
        return false;
    }
    return true;
}

}  // namespace engine
