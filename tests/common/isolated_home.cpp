// Every test program runs with settings and data folders of its own, made empty at its start and
// removed at its end: the player's real settings.json, device.json and save on this machine
// (someone may be playing here) never reach a test, and no two test programs share them. The
// programs a test starts inherit the folders.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class IsolatedHome {
public:
    IsolatedHome()
        : root_(std::filesystem::temp_directory_path() /
                ("pixling-test-home-" + std::to_string(::getpid()))) {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        std::filesystem::create_directories(root_ / "config", ignored);
        std::filesystem::create_directories(root_ / "data", ignored);
        ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        ::unsetenv("PIXLING_CONFIG_DIR");
        ::unsetenv("PIXLING_DATA_DIR");
        ::unsetenv("PIXLING_SAVE");
        ::unsetenv("PIXLING_BACKEND_URL");
    }
    ~IsolatedHome() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

private:
    std::filesystem::path root_;
};

const IsolatedHome home;

}  // namespace
