#pragma once
// How pixling-backend is started: the command line (--data, --port, --host, --config, --help,
// and the operator's commands --list-push, --block, --unblock, --backup) and the settings (a JSON
// file, backend.json in the data folder unless --config names another, each key overridable by
// PIXLING_<KEY>).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace backend {

// Four threads per core, from 8 to 64.
int DefaultThreads();

struct ServerConfig {
    std::filesystem::path dataDir;
    std::string host = "127.0.0.1";
    int port = 8787;
    std::vector<unsigned char> key;  // signs every token; at least 32 bytes
    std::string tlsCert;             // both set: HTTPS
    std::string tlsKey;
    std::string databaseUrl;  // empty: SQLite in the data folder
    int64_t clockOffsetSeconds = 0;
    int identityTokenSeconds = 600;
    int sessionTokenSeconds = 3600;
    int addressPerMinute = 1200;  // 0: no limit
    int addressBurst = 300;
    int accountPerMinute = 600;
    int accountBurst = 120;
    // Failed sign-ins of one device from one address before that pair must wait; each further
    // failure doubles the wait, up to lockoutSeconds. 0: no backoff.
    int signInFailures = 5;
    int lockoutSeconds = 900;
    // The pool that runs every connection and request. Handlers wait on the storage's commits,
    // so a few threads per core keep the cores busy.
    int threads = DefaultThreads();
    int maxHeaderBytes = 16 * 1024;
    int maxHeaderLines = 64;
    int requestSeconds = 10;           // a request must arrive whole within this
    int idleSeconds = 60;              // an idle kept-alive connection is closed after this
    int connectionsPerAddress = 1000;  // 0: no limit
    // The highest wave the content has, so a leaderboard score above it is refused; 0: no check.
    int64_t lastWave = 0;
    // The most waves a player can gain in an hour of play, for the leaderboard's jump check.
    int wavesPerHour = 120;
    std::vector<std::string> achievementIds;
    std::vector<std::string> leaderboardIds;
};

struct ConfigRequest {
    ServerConfig config;
    bool help = false;
    bool listPush = false;
    int64_t block = 0;             // an operator's block (or, negative, unblock) of that player id
    std::filesystem::path backup;  // --backup FILE: an online copy of the database
    std::string error;             // empty when the server may start
    std::string errorKey;          // the setting or option the error is about
};

ConfigRequest ReadConfig(int argc, const char* const* argv);
std::string HelpText();

}  // namespace backend
