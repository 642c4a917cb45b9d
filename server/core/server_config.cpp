#include "server/core/server_config.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "pixling_version.h"
#include "platform/store/settings.h"
#include "server/core/token.h"

namespace backend {
namespace {

constexpr const char* kMakeKey =
    "make one with: openssl rand -hex 32 > key && chmod 600 key, then set "
    "PIXLING_BACKEND_TOKEN_KEY_FILE=key (or the setting backend_token_key_file)";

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

bool ParsePort(const std::string& text, int& port) {
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used != text.size() || value < 0 || value > 65535) return false;
        port = value;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string ReadKey(const engine::Settings& settings, ServerConfig& config) {
    std::string hex = settings.Get("backend_token_key", "");
    const std::string file = settings.Get("backend_token_key_file", "");
    if (hex.empty() && !file.empty()) {
        std::ifstream in(file);
        if (!in) return "pixling-backend: cannot read the token key file " + file;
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

}  // namespace

std::string HelpText() {
    return "pixling-backend " PIXLING_VERSION
           "\n\n"
           R"(pixling-backend: the online services of pixling (sign-in, tables, time, push,
achievements, leaderboard) over HTTP and JSON.

usage: pixling-backend --data DIR [--port N] [--host ADDR] [--config FILE]
       pixling-backend --data DIR --list-push
       pixling-backend --data DIR --block PLAYER | --unblock PLAYER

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
  --version        print the version and exit
  --help           this text

settings (in the settings file, or the environment as PIXLING_<KEY upper-cased>):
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
  backend_signin_failures        failed sign-ins of one device before a lockout (5)
  backend_address_signin_failures  failed sign-ins from one address before a lockout (20)
  backend_lockout_seconds        how long a lockout lasts (900)
  backend_threads                request threads, one per open connection (256)
  backend_achievement_ids        comma-separated achievement ids the game may unlock
  backend_leaderboard_ids        comma-separated leaderboard ids (leaderboard_wave)
  backend_test_clock_offset_seconds  moves the server's clock (tests only)
)";
}

ConfigRequest ReadConfig(int argc, const char* const* argv) {
    ConfigRequest request;
    ServerConfig& c = request.config;
    std::string configFile;
    std::string portText;
    bool hostGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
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
        } else if (word == "--block" || word == "--unblock") {
            value(text);
            try {
                request.block = std::stoll(text);
            } catch (const std::exception&) {
                request.block = 0;
            }
            if (request.block <= 0) {
                request.error =
                    "pixling-backend: " + word + " needs a player id, not '" + text + "'";
            }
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
        if (!request.error.empty()) return request;
    }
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
    if (request.listPush || request.block != 0) return request;
    // The command line wins over the settings, so a test or an operator can move one instance.
    if (!hostGiven) c.host = settings.Get("backend_host", c.host);
    if (portText.empty()) {
        const std::string port = settings.Get("backend_port", std::to_string(c.port).c_str());
        if (!ParsePort(port, c.port)) {
            request.error =
                "pixling-backend: backend_port needs a number from 0 to 65535, not '" + port + "'";
            return request;
        }
    }
    request.error = ReadKey(settings, c);
    if (!request.error.empty()) return request;

    c.tlsCert = settings.Get("backend_tls_cert", "");
    c.tlsKey = settings.Get("backend_tls_key", "");
    if (c.tlsCert.empty() != c.tlsKey.empty()) {
        request.error = "pixling-backend: HTTPS needs both backend_tls_cert and backend_tls_key";
        return request;
    }
    c.databaseUrl = settings.Get("backend_database_url", "");
    c.clockOffsetSeconds = settings.Get("backend_test_clock_offset_seconds", 0);
    c.identityTokenSeconds = settings.Get("backend_identity_token_seconds", c.identityTokenSeconds);
    c.sessionTokenSeconds = settings.Get("backend_session_token_seconds", c.sessionTokenSeconds);
    c.addressPerMinute = settings.Get("backend_rate_per_address", c.addressPerMinute);
    c.accountPerMinute = settings.Get("backend_rate_per_account", c.accountPerMinute);
    c.signInFailures = settings.Get("backend_signin_failures", c.signInFailures);
    c.addressSignInFailures =
        settings.Get("backend_address_signin_failures", c.addressSignInFailures);
    c.lockoutSeconds = settings.Get("backend_lockout_seconds", c.lockoutSeconds);
    c.threads = std::max(2, settings.Get("backend_threads", c.threads));
    c.achievementIds = SplitList(
        settings.Get("backend_achievement_ids",
                     "achievement_chicken_dinner,achievement_harpy_time,achievement_grownup,"
                     "achievement_finding_you,achievement_be_careful"));
    c.leaderboardIds = SplitList(settings.Get("backend_leaderboard_ids", "leaderboard_wave"));
    return request;
}

}  // namespace backend
