#pragma once
// The figures of a long bot run written for the balance report: one row per game minute in
// progress.csv and one line per event (evolution, purchase, boss try, boss win, rest reward) in
// events.csv, both in the report folder; content/tools/report/plot.py turns them into plots.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "numbers/big_integer.h"

namespace pixling {

// How a run of the bot is asked to report and to be paid for time away.
struct BotRunOptions {
    std::filesystem::path reportDir;  // empty: no report
    // A player who comes back twice a day: after each visit of this many game seconds of play
    // the player is away for the rest of the half day, and the bot is paid the rest reward the
    // game pays for it (whole hours away, at most 24, x the evolution need / 100). 0: one
    // endless visit, no rest reward.
    double visitSeconds = 0;
    static constexpr double kVisitEvery = 12 * 3600;
    // Whether the bot watches the rewarded ads it is offered (off: it turns them down).
    bool ads = false;
};
BotRunOptions& CurrentBotRunOptions();

// A sample of what the player sees, taken every frame.
struct ProgressSample {
    double time = 0;  // game seconds
    int32_t form = 0;
    int32_t wave = 0;
    BigInteger pixels;
    BigInteger coins;
    BigInteger crystals;
    BigInteger nextEvolution;  // pixels the next evolution needs
    BigInteger damage;         // damage dealt in this frame
    int64_t purchases = 0;     // so far
    double awaySeconds = 0;    // time away so far, which the calendar adds to play
};

class ProgressRecorder {
public:
    // Creates the folder and the two files with their headers; false (with `error` set) when
    // they cannot be written.
    bool Open(const std::filesystem::path& dir, std::string& error);
    bool IsOpen() const { return progress.is_open(); }
    void Frame(const ProgressSample& sample);
    void Event(double time, const std::string& kind, const std::string& detail);
    void Close();

    static constexpr const char* kProgressHeader =
        "minute,form,wave,pixels,coins,crystals,damage_per_second,income_per_second,"
        "next_evolution,purchases,day,coin_income_per_second";

private:
    void WriteRow(const ProgressSample& sample);

    std::ofstream progress;
    std::ofstream events;
    int64_t minute = -1;
    BigInteger lastPixels;
    bool havePixels = false;
    BigInteger earned;  // pixel income in the current minute
    BigInteger lastCoins;
    BigInteger coinsEarned;  // coin income in the current minute
    BigInteger dealt;        // damage in the current minute
    double minuteStarted = 0;
};

// Runs content/tools/report/plot.py on the report folder (Debian's python3, which has
// matplotlib, when it is there), without a shell; 0 when it wrote report.html, else 1 with the
// reason on `err`.
int WriteReportPlots(const std::filesystem::path& contentRoot, const std::filesystem::path& dir,
                     std::ostream& err);

// A big number as a double (rounded; infinity past the double range), for rates and plots.
double Approximately(const BigInteger& value);

}  // namespace pixling
