#pragma once
// How pixling-backend is started: the command line (--data, --port, --host, --config, --help,
// --version, --list-push) and the settings (a JSON file, backend.json in the data folder unless
// --config names another, each key overridable by PIXLING_<KEY>).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace backend {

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
    int signInFailures = 5;  // failed sign-ins of one device before its lockout; 0: none
    int addressSignInFailures = 20;
    int signInWindowSeconds = 900;
    int lockoutSeconds = 900;
    // One per open connection (the HTTP library serves each on its own thread while it is
    // kept alive), so at least the number of players online at once.
    int threads = 256;
    int keepAliveSeconds = 2;  // an idle connection is closed after this
    std::vector<std::string> achievementIds;
    std::vector<std::string> leaderboardIds;
};

struct ConfigRequest {
    ServerConfig config;
    bool help = false;
    bool version = false;
    bool listPush = false;
    int64_t block = 0;  // an operator's block (or, negative, unblock) of that player id
    std::string error;  // empty when the server may start
};

ConfigRequest ReadConfig(int argc, const char* const* argv);
std::string HelpText();

}  // namespace backend
