// The pixling program: the runner does the work; this lists the scenes and
// turns "--bot" and "--minutes M" into a self-playing battle with a summary.

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "content_check/content_check.h"
#include "platform/app/arguments.h"
#include "platform/app/runner.h"
#include "platform/core/content.h"
#include "scenes/battle_stats.h"
#include "scenes/bench_scene.h"
#include "scenes/busy_wave_scene.h"
#include "scenes/demo_scene.h"
#include "scenes/dev_screen.h"
#include "scenes/main_scene.h"
#include "scenes/progress_report.h"
#include "scenes/save_commands.h"
#include "scenes/text_screen.h"

namespace {

struct BotOptions {
    bool bot = false;
    std::string minutes;  // empty: run until the other limits
    std::string days;     // calendar days of a player who visits twice a day
    std::string visit;    // game minutes of play per visit
    std::string report;   // folder for the balance report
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

}  // namespace

int main(int argc, char** argv) {
    {
        std::vector<std::string> words(argv + 1, argv + argc);
        if (auto command = pixling::TakeSaveCommand(words)) {
            return pixling::RunSaveCommand(*command, std::cout, std::cerr);
        }
    }
    const engine::ParsedArguments parsed = engine::ParseArguments(argc, argv);
    if (parsed.Ok() && parsed.arguments.checkContent && !parsed.arguments.help) {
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
    };
    std::vector<const char*> args;
    for (const std::string& word : bot.rest) args.push_back(word.c_str());
    const auto started = std::chrono::steady_clock::now();
    const int code = engine::RunProgram(static_cast<int>(args.size()), args.data(), scenes,
                                        std::cout, std::cerr);
    if (parsed.Ok() && parsed.arguments.help) std::cout << pixling::SaveCommandUsage();
    if (bot.bot && code != engine::kExitUsage) {
        const double real =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << pixling::BattleSummaryJson(pixling::CurrentBattleStats(), real) << "\n";
    }
    if (bot.bot && code == 0 && !bot.report.empty()) {
        return pixling::WriteReportPlots(engine::Content::DefaultRoot(), bot.report, std::cerr);
    }
    return code;
}
