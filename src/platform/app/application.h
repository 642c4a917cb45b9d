#pragma once
// Process-wide application state that game code asks about or changes: the
// quit request, the frame rate target, the platform, the system language and
// whether the network can be reached. The program owns one and hands it to
// the scenes it builds.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Application {
public:
    static constexpr int kDefaultTargetFrameRate = 60;
    // Reads an environment variable; nullptr when unset.
    using EnvironmentReader = std::function<const char*(const char*)>;

    // The system language comes from the locale variables of the environment.
    Application();
    explicit Application(const EnvironmentReader& environment);

    // The program ends after the current frame with this exit code.
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }

    // After the current frame the running scene ends and the scene called `name` (of the
    // program's catalog) is built in its place; the start-up scene hands over this way.
    void LoadScene(std::string name) {
        pendingScene_ = std::move(name);
        sceneRequestedAt_ = std::chrono::steady_clock::now();
    }
    const std::string& PendingScene() const { return pendingScene_; }
    // When the latest LoadScene came: the start-up marks time the next scene's build from it.
    std::chrono::steady_clock::time_point SceneRequestedAt() const { return sceneRequestedAt_; }
    std::string TakePendingScene() { return std::exchange(pendingScene_, {}); }

    int TargetFrameRate() const { return targetFrameRate_; }
    // Values below 1 fall back to the default.
    void SetTargetFrameRate(int framesPerSecond);

    // Keep the display awake while the game runs (the window backend honours it).
    bool NeverSleep() const { return neverSleep_; }
    void SetNeverSleep(bool on) { neverSleep_ = on; }

    // "Linux", "Windows", "macOS", "Android", "iOS" or "Unknown".
    static std::string_view PlatformName();

    // Lower-case language code of the system locale ("en", "ko", "ja"), or an
    // empty string when the locale names no language ("C", "POSIX", unset).
    const std::string& SystemLanguage() const { return systemLanguage_; }
    void SetSystemLanguage(std::string code) { systemLanguage_ = std::move(code); }
    // The language of the first set locale variable of LC_ALL, LC_MESSAGES, LANG.
    static std::string LanguageFromEnvironment(const EnvironmentReader& environment);
    // "ko_KR.UTF-8" gives "ko"; "C", "POSIX" and malformed names give "".
    static std::string LanguageFromLocale(std::string_view locale);

    bool NetworkReachable() const { return networkReachable_; }
    void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }

private:
    bool quitRequested_ = false;
    int exitCode_ = 0;
    int targetFrameRate_ = kDefaultTargetFrameRate;
    bool neverSleep_ = true;
    bool networkReachable_ = true;
    std::string systemLanguage_;
    std::string pendingScene_;
    std::chrono::steady_clock::time_point sceneRequestedAt_;
};

}  // namespace engine
