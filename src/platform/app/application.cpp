/*
 * Holds the requests and settings that a run loop and its scenes share, and works out the platform
 * name and language code. The environment is read once, during construction, through a reader that
 * can be swapped for another; the static language functions keep no state.
 */
#include "platform/app/application.h"

#include <cctype>
#include <cstdlib>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {

Application::Application() : Application([](const char* name) { return std::getenv(name); }) {}

Application::Application(const EnvironmentReader& environment)
    : systemLanguage_(LanguageFromEnvironment(environment)) {}

void Application::Quit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    // The run loops divide one second by this rate, so zero must not be stored.
    targetFrameRate_ = framesPerSecond >= 1 ? framesPerSecond : kDefaultTargetFrameRate;
}

// Android is tested before Linux because its compilers define both macros.
std::string_view Application::PlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return "iOS";
#else
    return "macOS";
#endif
#else
    return "Unknown";
#endif
}

std::string Application::LanguageFromEnvironment(const EnvironmentReader& environment) {
    // POSIX precedence: the first variable that is set and not empty decides.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        // The first non-empty variable settles it even when it names no language: LC_ALL=C with
        // LANG=ko_KR gives "".
        if (value && *value) return LanguageFromLocale(value);
    }
    return "";
}

std::string Application::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; the language is 2 or 3 letters.
    size_t end = 0;
    while (end < locale.size() && std::isalpha(static_cast<unsigned char>(locale[end]))) ++end;
    // This turns away "C" (one letter) and "POSIX" (five).
    if (end < 2 || end > 3) return "";
    if (end < locale.size() && locale[end] != '_' && locale[end] != '.' && locale[end] != '@' &&
        locale[end] != '-') {
        return "";
    }
    std::string code(locale.substr(0, end));
    for (char& ch : code) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return code;
}

}  // namespace engine
