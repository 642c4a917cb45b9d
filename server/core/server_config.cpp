/*
 * Turns the command line and the settings file into one ConfigRequest that says what to run and
 * with which values. ReadConfig goes through the arguments first, then loads the settings, and
 * fills in what the command line left open. The helpers above it each check one kind of value:
 * lists, ports, the token key, whole numbers and the database URL. A fault is not thrown but
 * written to request.error, with the setting's key in errorKey where a setting's value is to
 * blame, and ends the reading. The caller must therefore look at error before it uses the config.
 */
#include "server/core/server_config.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <thread>

#include "pixling_version.h"
#include "platform/store/settings.h"
#include "server/core/token.h"

namespace backend {
namespace {

// Ends both key errors in ReadKey, so a missing key and a malformed one give the operator the same
// remedy.
constexpr const char* kMakeKey =
    "make one with: openssl rand -hex 32 > key && chmod 600 key, then set "
    "PIXLING_BACKEND_TOKEN_KEY_FILE=key (or the setting backend_token_key_file)";

// Cuts the text at commas, trims spaces and tabs around each word and drops blank ones: "a, b,,c "
// gives "a", "b" and "c". Order and duplicates are kept, and an empty text gives an empty list.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string word;
    while (std::getline(in, word, ',')) {
        const size_t a = word.find_first_not_of(" \t");
        const size_t b = word.find_last_not_of(" \t");
        if (a != std::string::npos) out.push_back(word.substr(a, b - a + 1));
    }
    return out;
}

// Writes `port` only on success, so the caller's default survives a bad text. An empty text or a
// number too large for int makes std::stoi throw, which counts as a refusal too.
bool ParsePort(const std::string& text, int& port) {
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        // std::stoi stops at the first character that is not a digit, so "80a" would pass as 80
        // without the comparison of `used` with the length.
        if (used != text.size() || value < 0 || value > 65535) return false;
        port = value;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Returns the error text, or an empty string once config.key is set. A key given directly wins
// over the key file, which is then not opened.
std::string ReadKey(const engine::Settings& settings, ServerConfig& config) {
    std::string hex = settings.Get("backend_token_key", "");
    const std::string file = settings.Get("backend_token_key_file", "");
    if (hex.empty() && !file.empty()) {
        std::ifstream in(file);
        if (!in) return "pixling-backend: cannot read the token key file " + file;
        // Only the first line counts. The trailing carriage return of a file with Windows line
        // ends, and trailing spaces, are cut off before the hex is parsed.
        std::getline(in, hex);
        while (!hex.empty() && (hex.back() == '\r' || hex.back() == ' ')) hex.pop_back();
    }
    if (hex.empty()) {
        return std::string(
                   "pixling-backend: no token key is set; the server signs every "
                   "sign-in with it and needs at least 32 random bytes as hex; ") +
               kMakeKey;
    }
    const auto key = ParseKey(hex);
    if (!key) {
        return std::string(
                   "pixling-backend: the token key must be at least 32 random bytes "
                   "written as hex (64 hex digits or more); ") +
               kMakeKey;
    }
    config.key = *key;
    return {};
}

// Reads whole-number settings strictly: a value that is not a whole number in its range stops
// the start, naming the key, instead of running on a default the operator did not choose.
class StrictNumbers {
public:
    StrictNumbers(const engine::Settings& settings, ConfigRequest& request)
        : settings_(settings), request_(request) {}

    template <class T>
    void Read(const char* key, int64_t least, int64_t most, T& into) {
        // Does nothing once an error is set, so a caller can line up many reads and check once at
        // the end, and the first fault is the one reported. A key that is not set leaves the
        // default in `into`.
        if (!request_.error.empty() || !settings_.Has(key)) return;
        const std::string text = settings_.Get(key, "");
        int64_t value = 0;
        const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Parsing must use up the whole text: "12x" stops early and "" fails outright.
        // std::from_chars also takes neither a leading space nor a plus sign. Both bounds are
        // inclusive.
        if (fault != std::errc() || end != text.data() + text.size() || value < least ||
            value > most) {
            request_.errorKey = key;
            request_.error = "pixling-backend: the setting " + std::string(key) +
                             " must be a whole number from " + std::to_string(least) + " to " +
                             std::to_string(most) + ", not '" + text + "'";
            return;
        }
        // The cast does not check anything, so the bounds a caller passes must fit the type of its
        // field.
        into = static_cast<T>(value);
    }

private:
    const engine::Settings& settings_;
    ConfigRequest& request_;
};

// The database URL names PostgreSQL (a URL or key=value words) or nothing; another database's
// URL is refused by name instead of failing later as a garbled connection string.
std::string CheckDatabaseUrl(const std::string& url) {
    if (url.empty()) return {};
    const size_t scheme = url.find("://");
    // A text without "://" is taken for key=value words and left for the database client to judge.
    if (scheme == std::string::npos) return {};
    const std::string name = url.substr(0, scheme);
    if (name == "postgresql" || name == "postgres") return {};
    return "pixling-backend: backend_database_url must be a PostgreSQL connection "
           "(postgresql://...) or empty for SQLite; '" +
           name + "' databases are not supported";
}

}  // namespace

int DefaultThreads() {
    // hardware_concurrency may return 0 when the count is unknown, which is taken as one core. The
    // clamp then gives 8 threads for 1 core, 24 for 6 and 64 for 32.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::clamp(cores * 4, 8u, 64u));
}

// The defaults quoted here are plain text, not read from the config, so a default changed
// elsewhere, such as the limits in DefaultThreads, has to be changed here by hand. The version is
// a macro outside the raw string, because a macro inside it would not be expanded.
std::string HelpText() {
    return "pixling-backend " PIXLING_VERSION
           "\n\n"
           R"(pixling-backend: the online services of pixling (sign-in, tables, time, push,
achievements, leaderboard) over HTTP and JSON.

usage: pixling-backend --data DIR [--port N] [--host ADDR] [--config FILE]
       pixling-backend --data DIR --list-push
       pixling-backend --data DIR --block PLAYER | --unblock PLAYER
       pixling-backend --data DIR --backup FILE

options:
  --data DIR       folder of the database (backend.db) and of backend.json (required)
  --port N         port to listen on (default 8787, or the setting backend_port; 0 picks a
                   free one, logged at start)
  --host ADDR      address to listen on (default 127.0.0.1, or the setting backend_host;
                   0.0.0.0 for every interface)
  --config FILE    settings file instead of DIR/backend.json (// comments are allowed)
  --list-push      print the registered push tokens (player, updated, token) and exit
  --block PLAYER   block the player with that id (its logins get "406") and exit
  --unblock PLAYER lift the block and exit
  --backup FILE    write a consistent copy of the SQLite database to FILE while the server
                   may run, and exit (PostgreSQL: use pg_dump)
  --version        print the version and exit
  --help           this text
The operator's commands act on the configured database (backend_database_url too).

settings (in the settings file, or the environment as PIXLING_<KEY upper-cased>); a value of
the wrong type or out of range stops the start, naming the key:
  backend_host, backend_port     address and port to listen on (127.0.0.1, 8787)
  backend_token_key              hex of at least 32 random bytes that signs the tokens
  backend_token_key_file         a file holding that hex instead (make one with
                                 openssl rand -hex 32 > key && chmod 600 key)
  backend_tls_cert, backend_tls_key   PEM files: serve HTTPS instead of HTTP
  backend_database_url           PostgreSQL connection (postgresql://...); default SQLite
  backend_identity_token_seconds lifetime of an identity token (600)
  backend_session_token_seconds  lifetime of a session token (3600)
  backend_rate_per_address       requests a minute from one address (1200; 0 no limit)
  backend_rate_per_account       requests a minute of one player (600; 0 no limit)
  backend_rate_burst_per_address, backend_rate_burst_per_account  requests at once beyond
                                 the rate (300, 120); every instance on one database shares
                                 these limits
  backend_signin_failures        failed sign-ins of one device from one address before that
                                 pair waits, doubling with each further failure (5; 0 none)
  backend_lockout_seconds        the longest such wait (900)
  backend_threads                threads serving every connection (4 per core, 8 to 64)
  backend_max_header_bytes       request line and headers, at most (16384; else 431)
  backend_max_header_lines       header lines, at most (64; else 431)
  backend_request_seconds        a request must arrive whole within this (10; else 408)
  backend_idle_seconds           an idle kept-alive connection is closed after this (60)
  backend_connections_per_address  open connections from one address (1000; 0 no limit;
                                 more are answered 429)
  backend_last_wave              highest wave of the content; higher scores are refused (0: off)
  backend_waves_per_hour         most waves a player can gain in an hour (120)
  backend_achievement_ids        comma-separated achievement ids the game may unlock
  backend_leaderboard_ids        comma-separated leaderboard ids (leaderboard_wave)
  backend_test_clock_offset_seconds  moves the server's clock (tests only)
)";
}

// The order of the steps decides what each use needs: help and version need nothing else, the
// operator's commands need the data folder and a usable database setting, and only a server start
// goes on to the address, the token key, HTTPS and the numbers.
ConfigRequest ReadConfig(int argc, const char* const* argv) {
    ConfigRequest request;
    ServerConfig& c = request.config;
    std::string configFile;
    std::string portText;
    bool hostGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it as an option. With no argument left it sets the error and leaves `into` as
        // it was.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                request.error = "pixling-backend: " + word + " needs a value";
                return;
            }
            into = argv[++i];
        };
        std::string text;
        if (word == "--help" || word == "-h") {
            request.help = true;
        } else if (word == "--version") {
            request.version = true;
        } else if (word == "--list-push") {
            request.listPush = true;
        } else if (word == "--backup") {
            value(text);
            request.backup = text;
            // Also replaces the general message when the value is missing, since `text` is then
            // still empty.
            if (text.empty()) request.error = "pixling-backend: --backup needs a file name";
        } else if (word == "--block" || word == "--unblock") {
            value(text);
            const auto [end, fault] =
                std::from_chars(text.data(), text.data() + text.size(), request.block);
            // A text such as "7x" has already stored 7 by the time the rest is found wrong, so the
            // id goes back to 0 for the check below to refuse it.
            if (fault != std::errc() || end != text.data() + text.size()) request.block = 0;
            if (request.block <= 0) {
                request.error =
                    "pixling-backend: " + word + " needs a player id, not '" + text + "'";
            }
            // The sign carries the command: "--block 7" gives 7, "--unblock 7" gives -7, and 0
            // means neither was asked for. This is why ids of 0 or less are refused before the
            // sign is turned.
            if (word == "--unblock") request.block = -request.block;
        } else if (word == "--data") {
            value(text);
            c.dataDir = text;
        } else if (word == "--port") {
            value(portText);
        } else if (word == "--host") {
            value(c.host);
            hostGiven = true;
        } else if (word == "--config") {
            value(configFile);
        } else {
            request.error = "pixling-backend: unknown option '" + word + "' (see --help)";
        }
        // Stops at the first fault, so an unknown option after --help is still reported as an
        // error.
        if (!request.error.empty()) return request;
    }
    // Comes before the check for --data, so both work without a data folder.
    if (request.help || request.version) return request;
    if (c.dataDir.empty()) {
        request.error = "pixling-backend: --data DIR is required (the folder of its database)";
        return request;
    }
    if (!portText.empty() && !ParsePort(portText, c.port)) {
        request.error =
            "pixling-backend: --port needs a number from 0 to 65535, not '" + portText + "'";
        return request;
    }
    engine::Settings settings;
    settings.MarkSecret("backend_token_key");
    settings.MarkSecret("backend_database_url");
    settings.MarkSecret("backend_tls_key");
    const std::filesystem::path file =
        configFile.empty() ? c.dataDir / "backend.json" : std::filesystem::path(configFile);
    if (!settings.ReadFile(file)) {
        request.error = "pixling-backend: the settings file " + file.string() + " is unreadable";
        return request;
    }
    c.databaseUrl = settings.Get("backend_database_url", "");
    request.error = CheckDatabaseUrl(c.databaseUrl);
    if (!request.error.empty()) {
        request.errorKey = "backend_database_url";
        return request;
    }
    // The operator's commands act on the database alone. Leaving here lets them run without a
    // token key and whatever the server's other settings hold.
    if (request.listPush || request.block != 0 || !request.backup.empty()) return request;
    // The command line wins over the settings, so a test or an operator can move one instance.
    if (!hostGiven) c.host = settings.Get("backend_host", c.host);
    if (portText.empty()) {
        // The default port goes through text and back, so a set value and the default take the
        // same path through ParsePort.
        const std::string port = settings.Get("backend_port", std::to_string(c.port).c_str());
        if (!ParsePort(port, c.port)) {
            request.errorKey = "backend_port";
            request.error =
                "pixling-backend: backend_port needs a number from 0 to 65535, not '" + port + "'";
            return request;
        }
    }
    request.error = ReadKey(settings, c);
    if (!request.error.empty()) {
        request.errorKey = "backend_token_key";
        return request;
    }

    c.tlsCert = settings.Get("backend_tls_cert", "");
    c.tlsKey = settings.Get("backend_tls_key", "");
    // True when exactly one of the two is set; errorKey then names the one that is empty.
    if (c.tlsCert.empty() != c.tlsKey.empty()) {
        request.errorKey = c.tlsCert.empty() ? "backend_tls_cert" : "backend_tls_key";
        request.error = "pixling-backend: HTTPS needs both backend_tls_cert and backend_tls_key";
        return request;
    }
    constexpr int64_t kDay = 86400;
    // Counts 366 days, so a hundred of these cover any real century.
    constexpr int64_t kYear = 366 * kDay;
    StrictNumbers numbers(settings, request);
    // The offset may be negative, which sets the server's clock back.
    numbers.Read("backend_test_clock_offset_seconds", -100 * kYear, 100 * kYear,
                 c.clockOffsetSeconds);
    numbers.Read("backend_identity_token_seconds", 10, kDay, c.identityTokenSeconds);
    numbers.Read("backend_session_token_seconds", 60, 30 * kDay, c.sessionTokenSeconds);
    // A rate of 0 is allowed because it turns the limit off, while a burst must be at least 1.
    // With a rate of 1200 and a burst of 300, RateLimiter refills 20 requests a second and takes
    // 30 at a time.
    numbers.Read("backend_rate_per_address", 0, 1000000, c.addressPerMinute);
    numbers.Read("backend_rate_per_account", 0, 1000000, c.accountPerMinute);
    numbers.Read("backend_rate_burst_per_address", 1, 1000000, c.addressBurst);
    numbers.Read("backend_rate_burst_per_account", 1, 1000000, c.accountBurst);
    numbers.Read("backend_signin_failures", 0, 1000, c.signInFailures);
    numbers.Read("backend_lockout_seconds", 1, kDay, c.lockoutSeconds);
    numbers.Read("backend_threads", 1, 1024, c.threads);
    numbers.Read("backend_max_header_bytes", 1024, 1024 * 1024, c.maxHeaderBytes);
    numbers.Read("backend_max_header_lines", 4, 1000, c.maxHeaderLines);
    numbers.Read("backend_request_seconds", 1, 3600, c.requestSeconds);
    numbers.Read("backend_idle_seconds", 1, kDay, c.idleSeconds);
    numbers.Read("backend_connections_per_address", 0, 1000000, c.connectionsPerAddress);
    numbers.Read("backend_last_wave", 0, 1000000000, c.lastWave);
    numbers.Read("backend_waves_per_hour", 1, 1000000, c.wavesPerHour);
    // One check is enough for all the reads above, since each does nothing after the first fault.
    if (!request.error.empty()) return request;
    // A list in the settings replaces the default names rather than adding to them.
    c.achievementIds = SplitList(
        settings.Get("backend_achievement_ids",
                     "achievement_chicken_dinner,achievement_harpy_time,achievement_grownup,"
                     "achievement_finding_you,achievement_be_careful"));
    c.leaderboardIds = SplitList(settings.Get("backend_leaderboard_ids", "leaderboard_wave"));
    return request;
}

}  // namespace backend
