// pixling-backend: the game's online services. See --help.

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "pixling_version.h"
#include "platform/core/log.h"
#include "server/core/backend_server.h"
#include "server/core/server_log.h"
#include "server/core/storage_factory.h"

namespace {

backend::BackendServer* running = nullptr;

void StopOnSignal(int) {
    if (running) running->Stop();
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);  // the settings reader's notes; the server logs its own lines
    backend::ConfigRequest request = backend::ReadConfig(argc, argv);
    if (request.help) {
        std::cout << backend::HelpText();
        return 0;
    }
    if (request.version) {
        std::cout << "pixling-backend " PIXLING_VERSION "\n";
        return 0;
    }
    if (!request.error.empty()) {
        std::cerr << request.error << "\n";
        return 2;
    }
    backend::ServerLog log;
    log.Info("starting", {{"version", PIXLING_VERSION}});
    std::shared_ptr<backend::Storage> storage;
    try {
        std::filesystem::create_directories(request.config.dataDir);
        storage = backend::OpenStorage(request.config);
    } catch (const std::exception& e) {
        log.Error("storage_failed", {{"reason", e.what()}});
        return 1;
    }
    if (request.listPush) {
        for (const auto& push : storage->PushTokens()) {
            std::cout << push.player << "\t" << push.updatedAt << "\t" << push.token << "\n";
        }
        return 0;
    }
    if (request.block != 0) {
        const int64_t player = request.block > 0 ? request.block : -request.block;
        if (!storage->PlayerById(player)) {
            std::cerr << "pixling-backend: there is no player " << player << "\n";
            return 1;
        }
        storage->SetBlocked(player, request.block > 0);
        log.Info(request.block > 0 ? "player_blocked" : "player_unblocked", {{"player", player}});
        return 0;
    }
    backend::BackendServer server(request.config, storage, log);
    std::string error;
    if (!server.Bind(error)) {
        log.Error("bind_failed", {{"reason", error}});
        return 1;
    }
    running = &server;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    std::signal(SIGPIPE, SIG_IGN);
    server.Serve();
    running = nullptr;
    log.Info("stopped");
    return 0;
}
