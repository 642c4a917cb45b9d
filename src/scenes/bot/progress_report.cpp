/*
 * Turns the per-frame samples of a bot run into two CSV files and lets a Python script plot them.
 * The recorder adds up the rises of both balances and the damage, writes a row when the game
 * minute changes and starts the sums again. Open has to succeed first, because frames and events
 * are dropped while the progress file is closed. The plot step works from the folder alone, so
 * close the recorder before it to have the buffered rows on disk.
 */
#include "scenes/bot/progress_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pixling {

BotRunOptions& CurrentBotRunOptions() {
    // Built on the first call and shared by all callers, so a change made through the reference is
    // seen by later readers.
    static BotRunOptions options;
    return options;
}

double Approximately(const BigInteger& value) {
    const std::string digits = value.ToString();
    const bool negative = !digits.empty() && digits[0] == '-';
    const std::string magnitude = negative ? digits.substr(1) : digits;
    // A double holds no more than about 17 decimal digits. Of 12345678901234567890 the first 17
    // are parsed and the other three become a factor of 10^3.
    constexpr size_t kLead = 17;
    if (magnitude.size() <= kLead) return std::stod(digits);
    const double lead = std::stod(magnitude.substr(0, kLead));
    // For a huge number the power becomes infinity, where std::stod on the full text would throw
    // out_of_range.
    const double result = lead * std::pow(10.0, static_cast<double>(magnitude.size() - kLead));
    return negative ? -result : result;
}

bool ProgressRecorder::Open(const std::filesystem::path& dir, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(dir, code);
    if (code) {
        error = "cannot create the report folder " + dir.string() + ": " + code.message();
        return false;
    }
    progress.open(dir / "progress.csv", std::ios::trunc);
    events.open(dir / "events.csv", std::ios::trunc);
    if (!progress || !events) {
        error = "cannot write the report files in " + dir.string();
        // IsOpen looks at the progress file alone, so both are closed; a half-opened pair must not
        // count as open.
        progress.close();
        events.close();
        return false;
    }
    progress << kProgressHeader << "\n";
    events << "seconds,kind,detail\n";
    return true;
}

void ProgressRecorder::Frame(const ProgressSample& sample) {
    if (!IsOpen()) return;
    // Income is every rise of the balance: spending and evolving only lower it.
    if (havePixels && sample.pixels > lastPixels) earned += sample.pixels - lastPixels;
    if (havePixels && sample.coins > lastCoins) coinsEarned += sample.coins - lastCoins;
    lastPixels = sample.pixels;
    lastCoins = sample.coins;
    // The first sample just sets the baseline for pixels and coins, so the opening balances are
    // not counted as income.
    havePixels = true;
    dealt += sample.damage;
    const int64_t now = static_cast<int64_t>(sample.time / 60);
    if (minute < 0) {
        minute = now;
        minuteStarted = sample.time;
        return;
    }
    // The row is written by the first sample of a later minute. A jump from minute 3 to minute 6
    // writes one row, numbered 4.
    if (now == minute) return;
    WriteRow(sample);
    minute = now;
    minuteStarted = sample.time;
    earned = BigInteger(0);
    coinsEarned = BigInteger(0);
    dealt = BigInteger(0);
}

// Rates divide by the time that really passed, not by 60. The day counts from 1 over play and time
// away: 40000 s played plus 50000 s away is day 2.
void ProgressRecorder::WriteRow(const ProgressSample& s) {
    const double seconds = std::max(1e-9, s.time - minuteStarted);
    char rates[96];
    std::snprintf(rates, sizeof rates, "%.6g,%.6g", Approximately(dealt) / seconds,
                  Approximately(earned) / seconds);
    char coinRate[48];
    std::snprintf(coinRate, sizeof coinRate, "%.6g", Approximately(coinsEarned) / seconds);
    // The row of game minute m holds the state at its end.
    progress << minute + 1 << "," << s.form << "," << s.wave << "," << s.pixels.ToString() << ","
             << s.coins.ToString() << "," << s.crystals.ToString() << "," << rates << ","
             << s.nextEvolution.ToString() << "," << s.purchases << ","
             << static_cast<int64_t>((s.time + s.awaySeconds) / 86400) + 1 << "," << coinRate
             << "\n";
}

void ProgressRecorder::Event(double time, const std::string& kind, const std::string& detail) {
    if (!IsOpen()) return;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", time);
    events << seconds << "," << kind << "," << detail << "\n";
}

int WriteReportPlots(const std::filesystem::path& contentRoot, const std::filesystem::path& dir,
                     std::ostream& err) {
    const std::string script = (contentRoot / "tools" / "report" / "plot.py").string();
    const std::string folder = dir.string();
    const std::string python =
        std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    // The pointers borrow from the strings above, which must outlive the spawn. Without a shell,
    // spaces in a path need no quoting.
    std::vector<char*> argv = {const_cast<char*>(python.c_str()), const_cast<char*>(script.c_str()),
                               const_cast<char*>(folder.c_str()), nullptr};
    // The plot tool prints its verdicts; they go to standard error, so standard output stays
    // the one JSON summary a script can parse.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t child = 0;
    const int spawned =
        posix_spawnp(&child, python.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        err << "pixling: cannot start " << python << " for the report plots\n";
        return 1;
    }
    int status = 0;
    // A child ended by a signal and a non-zero exit both count as failure.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        err << "pixling: the report plots failed (" << script << "); the CSV files stay in "
            << folder << "\n";
        return 1;
    }
    return 0;
}

void ProgressRecorder::Close() {
    progress.close();
    events.close();
}

}  // namespace pixling
