// The pixling program: the runner does the work; this lists the scenes and
// turns "--bot" and "--minutes M" into a self-playing battle with a summary.

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "content_check/content_check.h"
#include "platform/app/arguments.h"
#include "platform/app/runner.h"
#include "platform/core/content.h"
#include "platform/store/save_lock.h"
#include "platform/store/save_store.h"
#include "scenes/bot/battle_stats.h"
#include "scenes/bot/progress_report.h"
#include "scenes/dev/bench_scene.h"
#include "scenes/dev/busy_wave_scene.h"
#include "scenes/dev/demo_scene.h"
#include "scenes/dev/dev_screen.h"
#include "scenes/dev/text_screen.h"
#include "scenes/main/content_error_screen.h"
#include "scenes/main/greeting_scene.h"
#include "scenes/main/main_scene.h"
#include "scenes/main/save_commands.h"
#include "services/game_settings.h"

namespace {

struct BotOptions {
    bool bot = false;
    std::string minutes;  // empty: run until the other limits
    std::string days;     // calendar days of a player who visits twice a day
    std::string visit;    // game minutes of play per visit
    std::string report;   // folder for the balance report
    bool ads = false;     // the bot watches the rewarded ads offered
    std::vector<std::string> rest;
};

// Takes the bot's own options out of the command line; everything else goes to the runner.
BotOptions TakeBotOptions(int argc, char** argv) {
    BotOptions options;
    for (int i = 0; i < argc; ++i) {
        const std::string word = argv[i];
        if (i > 0 && word == "--bot") {
            options.bot = true;
        } else if (i > 0 && word == "--minutes" && i + 1 < argc) {
            options.minutes = argv[++i];
        } else if (i > 0 && word.rfind("--minutes=", 0) == 0) {
            options.minutes = word.substr(10);
        } else if (i > 0 && word == "--days" && i + 1 < argc) {
            options.days = argv[++i];
        } else if (i > 0 && word == "--visit-minutes" && i + 1 < argc) {
            options.visit = argv[++i];
        } else if (i > 0 && word == "--ads") {
            options.ads = true;
        } else if (i > 0 && word == "--report" && i + 1 < argc) {
            options.report = argv[++i];
        } else {
            options.rest.push_back(word);
        }
    }
    return options;
}

// A positive number of game units, or -1.
double PositiveNumber(const std::string& text) {
    try {
        const double value = std::stod(text);
        return value > 0 && std::isfinite(value) ? value : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// The game never starts on content with problems: the same check as --check-content runs
// first, so no part of the game meets a sheet that failed to load. Returns the problems as
// "<place>: <message>" lines, none when the content is sound.
std::vector<std::string> ContentProblemLines() {
    std::vector<std::string> lines;
    for (const pixling::ContentProblem& problem :
         pixling::CheckContent(engine::Content::DefaultRoot())) {
        lines.push_back(problem.place + ": " + problem.message);
    }
    // Runs on a thread of its own: a picture that fails to decode leaves SDL's error text in
    // this thread's storage, which SDL frees only for the threads it starts itself.
    SDL_TLSCleanup();
    return lines;
}

// Shows the lines on the plain error screen until the window is closed, whatever scene was
// asked for. The exit code is 1.
int ShowErrorScreen(const std::vector<std::string>& lines, const std::vector<const char*>& args) {
    const engine::SceneBuilder screen = [&lines](engine::Scene& scene, engine::Application& app) {
        pixling::BuildContentErrorScreen(scene, app, lines);
    };
    std::vector<const char*> without;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string word = args[i];
        if (word == "--scene" && i + 1 < args.size()) {
            ++i;
        } else if (word.rfind("--scene=", 0) != 0) {
            without.push_back(args[i]);
        }
    }
    engine::RunProgram(static_cast<int>(without.size()), without.data(), screen, std::cout,
                       std::cerr);
    return engine::kExitFailure;
}

// Names the content's problems on stderr, one line each.
void ListProblems(const std::vector<std::string>& lines) {
    std::cerr << "pixling: the content in " << engine::Content::DefaultRoot().string() << " has "
              << lines.size() << (lines.size() == 1 ? " problem" : " problems")
              << "; the game does not start:\n";
    for (const std::string& line : lines) std::cerr << line << "\n";
}

// Lists the problems on stderr; a windowed run also shows them on a plain screen until it is
// closed. The exit code is 1 either way.
int RefuseToStart(const std::vector<std::string>& lines, const engine::Arguments& arguments,
                  std::vector<const char*> args) {
    ListProblems(lines);
    if (arguments.headless) return engine::kExitFailure;
    return ShowErrorScreen(lines, args);
}

// The save file a run of the game writes and must hold alone: PIXLING_SAVE for any run, the
// player's save for a window; none for a headless run or the bot, which play on a file of their
// own.
std::filesystem::path SaveToHold(const engine::Arguments& arguments, bool bot) {
    if (!arguments.scene.empty() && arguments.scene != "game" && arguments.scene != "greeting") {
        return {};
    }
    const char* chosen = std::getenv("PIXLING_SAVE");
    if (chosen && *chosen) return chosen;
    if (bot || arguments.headless) return {};
    return engine::SaveStore::DefaultFile(pixling::GameSettings());
}

// Another copy of the game holds the save: stderr names it, a window shows it until closed.
int RefuseSecondCopy(const std::string& why, const engine::Arguments& arguments,
                     const std::vector<const char*>& args) {
    std::cerr << "pixling: " << why << "\n";
    if (arguments.headless) return engine::kExitFailure;
    const std::vector<std::string> lines = {why};
    return ShowErrorScreen(lines, args);
}

// The bot's own options, which this program takes out before the runner reads the rest.
const char* BotUsage() {
    return "  --days D       with --bot: play D calendar days of two visits a day; the time\n"
           "                 away is paid with the rest reward, not played\n"
           "  --visit-minutes M  with --days: game minutes of play per visit (default 60)\n"
           "  --ads          with --bot: watch the rewarded ads offered\n"
           "  --report DIR   with --bot: write DIR/progress.csv, DIR/events.csv and\n"
           "                 DIR/report.html with plots and the pacing targets\n";
}

bool Mentions(const std::vector<std::string>& words, const std::string& option) {
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] == option || words[i].rfind(option + "=", 0) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    {
        std::vector<std::string> words(argv + 1, argv + argc);
        if (auto command = pixling::TakeSaveCommand(words)) {
            return pixling::RunSaveCommand(*command, std::cout, std::cerr);
        }
    }
    const engine::ParsedArguments parsed = engine::ParseArguments(argc, argv);
    if (parsed.Ok() && parsed.arguments.checkContent && !parsed.PrintsOnly()) {
        const std::filesystem::path dir = *parsed.arguments.checkContent;
        return pixling::RunContentCheck(dir.empty() ? engine::Content::DefaultRoot() : dir,
                                        std::cout);
    }
    BotOptions bot = TakeBotOptions(argc, argv);
    double gameSeconds = 0;
    if (!bot.minutes.empty()) {
        const double minutes = PositiveNumber(bot.minutes);
        if (!(minutes > 0)) {
            std::cerr << "pixling: --minutes needs a positive number of game minutes, not '"
                      << bot.minutes << "'\n";
            return engine::kExitUsage;
        }
        gameSeconds = minutes * 60;
    }
    if (!bot.days.empty()) {
        const double days = PositiveNumber(bot.days);
        if (!(days > 0) || !bot.minutes.empty()) {
            std::cerr << "pixling: --days needs a positive number of game days (and no "
                         "--minutes), not '"
                      << bot.days << "'\n";
            return engine::kExitUsage;
        }
        const double visit = bot.visit.empty() ? 60 : PositiveNumber(bot.visit);
        if (!(visit > 0) || visit * 60 > pixling::BotRunOptions::kVisitEvery) {
            std::cerr << "pixling: --visit-minutes needs a number of game minutes from 0 to 720, "
                         "not '"
                      << bot.visit << "'\n";
            return engine::kExitUsage;
        }
        // Two visits a day; the time away between them is paid, not played.
        gameSeconds = days * 2 * visit * 60;
        pixling::CurrentBotRunOptions().visitSeconds = visit * 60;
    }
    if (!bot.report.empty()) {
        if (!bot.bot) {
            std::cerr << "pixling: --report writes what the bot played; it needs --bot\n";
            return engine::kExitUsage;
        }
        pixling::CurrentBotRunOptions().reportDir = bot.report;
    }
    if (bot.ads) {
        if (!bot.bot) {
            std::cerr << "pixling: --ads says whether the bot watches ads; it needs --bot\n";
            return engine::kExitUsage;
        }
        pixling::CurrentBotRunOptions().ads = true;
    }
    if (gameSeconds > 0) {
        bot.rest.push_back("--seconds");
        bot.rest.push_back(std::to_string(gameSeconds));
    }
    const bool playsItself = bot.bot;
    const engine::SceneCatalog scenes = {
        {"game", playsItself ? engine::SceneBuilder(pixling::BuildBotGame)
                             : engine::SceneBuilder(pixling::BuildMainScene)},
        {"rain", pixling::BuildRainScene},
        {"demo", pixling::BuildDemoScene},
        {"dev", pixling::BuildDevScreen},
        {"bench", pixling::BuildBenchScene},
        {"busy", pixling::BuildBusyWaveScene},
        {"texts", pixling::BuildTextScreen},
        {"greeting", pixling::BuildGreetingScene},
    };
    // A player at a window meets the start-up scene first; tests, bots and other scenes do not.
    if (!playsItself && !Mentions(bot.rest, "--headless") && !Mentions(bot.rest, "--scene") &&
        !Mentions(bot.rest, "--help") && !Mentions(bot.rest, "-h") &&
        !Mentions(bot.rest, "--version")) {
        bot.rest.insert(bot.rest.begin() + 1, {"--scene", "greeting"});
    }
    std::vector<const char*> args;
    for (const std::string& word : bot.rest) args.push_back(word.c_str());
    const engine::ParsedArguments run =
        engine::ParseArguments(static_cast<int>(args.size()), args.data());
    const bool starts = run.Ok() && !run.PrintsOnly();
    // The content check reads every sheet and picture on a thread of its own (see
    // ContentProblemLines) and ends before a window opens: opening one may fork a helper
    // process (the desktop bus), and a fork while another thread allocates can leave the child
    // waiting on a lock that no thread will free.
    std::shared_future<std::vector<std::string>> problems;
    if (starts) problems = std::async(std::launch::async, ContentProblemLines).share();
    if (starts && !problems.get().empty()) {
        return RefuseToStart(problems.get(), run.arguments, args);
    }
    // Held until the program ends: two copies on one save would overwrite each other.
    std::shared_ptr<engine::SaveLock> saveHold;
    if (starts) {
        if (const auto save = SaveToHold(run.arguments, bot.bot); !save.empty()) {
            std::string why;
            saveHold = engine::SaveLock::Take(save, why);
            // Broken content is named first, as without a second copy.
            if (!saveHold && !problems.get().empty()) {
                return RefuseToStart(problems.get(), run.arguments, args);
            }
            if (!saveHold) return RefuseSecondCopy(why, run.arguments, args);
        }
    }
    const engine::SceneCatalog& shown = scenes;
    const auto started = std::chrono::steady_clock::now();
    // A bot run's standard output is its one JSON summary; the run's own figures go beside
    // the log.
    const bool summaryOnly = bot.bot && !(run.Ok() && run.arguments.help);
    const int code = engine::RunProgram(static_cast<int>(args.size()), args.data(), shown,
                                        summaryOnly ? std::cerr : std::cout, std::cerr);
    if (parsed.Ok() && parsed.arguments.help) {
        std::cout << BotUsage() << pixling::SaveCommandUsage();
    }
    if (bot.bot && code != engine::kExitUsage && !run.PrintsOnly()) {
        const double real =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << pixling::BattleSummaryJson(pixling::CurrentBattleStats(), real) << std::endl;
    }
    if (bot.bot && code == 0 && !bot.report.empty()) {
        return pixling::WriteReportPlots(engine::Content::DefaultRoot(), bot.report, std::cerr);
    }
    return code;
}
