/*
 * Turns the command line into plain values or one error text, and builds the version and usage
 * texts. The argc/argv overload hands its words to the span overload, which walks them once from
 * left to right and splits off any "=value". Options that need a value go through Apply, while the
 * walk sets the plain switches itself. The first bad word ends the walk, and fields set before it
 * stay filled, so callers look at Ok() first. Rules that join several options wait until after the
 * walk, because options may come in any order.
 */
#include "platform/app/arguments.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "pixling_version.h"

namespace engine {
namespace {

// The whole text has to be the number: from_chars stops at the first character it can't use, so
// "60x" leaves end short of the text's end and fails. In that case `out` may already hold 60, so
// use it only after a true result.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A name listed here also needs a branch in Apply, which returns "" for names it doesn't know; the
// option would then be accepted without effect.
bool TakesValue(std::string_view name) {
    return name == "--frames" || name == "--seconds" || name == "--seed" || name == "--log" ||
           name == "--scene" || name == "--screenshot";
}

// Applies one option with its value; returns the error text or "".
std::string Apply(Arguments& a, std::string_view name, std::string_view value) {
    const std::string quoted = "'" + std::string(value) + "'";
    if (name == "--frames") {
        int64_t n = 0;
        // Signs are already refused, so the range test is there for 0.
        if (!ParseNumber(value, n) || n < 1)
            return "--frames needs a whole number of at least 1, not " + quoted;
        a.frames = n;
    } else if (name == "--seconds") {
        double s = 0;
        // from_chars reads "inf" and "nan" as doubles, hence the isfinite test.
        if (!ParseNumber(value, s) || !std::isfinite(s) || s <= 0)
            return "--seconds needs a number of seconds above 0, not " + quoted;
        a.seconds = s;
    } else if (name == "--seed") {
        uint64_t n = 0;
        if (!ParseNumber(value, n)) return "--seed needs a whole number from 0, not " + quoted;
        a.seed = n;
    } else if (name == "--log") {
        // Reached by "--log=". An empty name has to be refused because the runner takes it to mean
        // that no log file was asked for.
        if (value.empty()) return "--log needs a file name";
        a.logFile = std::string(value);
    } else if (name == "--scene") {
        if (value.empty()) return "--scene needs a scene name";
        a.scene = std::string(value);
    } else if (name == "--screenshot") {
        if (value.empty()) return "--screenshot needs a file name";
        a.screenshot = std::string(value);
    }
    return "";
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> args) {
    ParsedArguments parsed;
    Arguments& a = parsed.arguments;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view word = args[i];
        std::string_view name = word;
        std::optional<std::string_view> value;
        // Only the first '=' splits: "--log=a=b.txt" gives the value "a=b.txt". Words without "--"
        // stay whole, so errors quote them in full.
        if (size_t eq = word.find('='); word.starts_with("--") && eq != std::string_view::npos) {
            name = word.substr(0, eq);
            value = word.substr(eq + 1);
        }
        if (TakesValue(name)) {
            if (!value) {
                if (i + 1 >= args.size()) {
                    parsed.error = std::string(name) + " needs a value";
                    return parsed;
                }
                // The next word is the value whatever it looks like: "--seed -1" reports a bad
                // seed, not an unknown option.
                value = args[++i];
            }
            parsed.error = Apply(a, name, *value);
            if (!parsed.Ok()) return parsed;
            continue;
        }
        if (name == "--check-content") {  // the folder is optional
            // A word starting with "-" is left for the next round as an option; such a folder name
            // can still follow '='.
            if (!value && i + 1 < args.size() && !args[i + 1].starts_with("-")) value = args[++i];
            // Stored as "", an empty name would mean the default folder.
            if (value && value->empty()) {
                parsed.error = "--check-content needs a folder name after '='";
                return parsed;
            }
            a.checkContent = std::string(value.value_or(""));
            continue;
        }
        // Comes before the name is looked up, so "--nope=1" gets this error too.
        if (value) {
            parsed.error = std::string(name) + " takes no value";
            return parsed;
        }
        if (name == "--headless") {
            a.headless = true;
        } else if (name == "--quiet") {
            a.quiet = true;
        } else if (name == "--offline") {
            a.offline = true;
        } else if (name == "--draw-stats") {
            a.drawStats = true;
        } else if (name == "--help" || name == "-h") {
            a.help = true;
        } else if (name == "--version") {
            a.version = true;
        } else if (name.starts_with("-")) {
            parsed.error = "unknown option '" + std::string(name) + "'";
            return parsed;
        } else {
            parsed.error = "unexpected argument '" + std::string(name) + "'";
            return parsed;
        }
    }
    // Help and version skip the rules below, so "--headless --help" is valid.
    if (parsed.PrintsOnly()) return parsed;
    if (a.headless && !a.frames && !a.seconds) {
        parsed.error = "--headless needs --frames N or --seconds S to know when to stop";
    } else if (!a.screenshot.empty() && !a.frames) {
        parsed.error = "--screenshot needs --frames N to know which frame to save";
    } else if (!a.screenshot.empty() && a.headless) {
        parsed.error = "--screenshot needs the window; leave out --headless";
    }
    return parsed;
}

ParsedArguments ParseArguments(int argc, const char* const* argv) {
    std::vector<std::string_view> words;
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    // The words only view argv; the result holds its own string copies.
    return ParseArguments(words);
}

std::string VersionLine(std::string_view programName) {
    return std::string(programName.empty() ? "pixling" : programName) + " " + PIXLING_VERSION;
}

std::string UsageText(std::string_view programName) {
    std::string name(programName.empty() ? "pixling" : programName);
    // This text is separate from the parser, so changes to options or to the default seed must be
    // repeated here.
    return VersionLine(name) + "\n\nusage: " + name + " [options]\n" +
           "\n"
           "Without --headless the game opens a window (portrait, resizable, letter-boxed).\n"
           "\n"
           "options:\n"
           "  --headless     run without video or audio, as fast as the machine allows;\n"
           "                 every frame advances 1/60 s of real time in the game\n"
           "  --frames N     stop after N frames\n"
           "  --screenshot FILE  write what the window shows after the last frame as PNG\n"
           "  --scene NAME   run this scene instead of the game (rain: the field at its highest\n"
           "                 rain rate, demo: the engine demo, dev: the widget test screen,\n"
           "                 bench: the drawing benchmark, texts: languages and volumes)\n"
           "  --bot          the game plays itself and prints a JSON summary at the end\n"
           "  --minutes M    stop after M minutes of game time\n"
           "  --seconds S    stop after S seconds of game time (whichever limit comes first)\n"
           "  --seed N       seed of the random source (default 12345)\n"
           "  --log FILE     append log lines to FILE instead of the terminal\n"
           "  --quiet        show only error lines of the log\n"
           "  --offline      behave as if the network were unreachable\n"
           "  --draw-stats   count what each frame asks of the graphics driver (draw calls,\n"
           "                 quads, texture switches, overdraw; headless too) and print it\n"
           "  --check-content [DIR]  check the content folder DIR (default: the game's own)\n"
           "                 and list its problems; exits 1 when there is any\n"
           "  --version      show the version\n"
           "  --help, -h     show this text\n";
}

}  // namespace engine
