// pixling-backend: the game's online services. See --help.

#include <pthread.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "pixling_version.h"
#include "platform/core/log.h"
#include "server/core/backend_server.h"
#include "server/core/server_log.h"
#include "server/core/storage_factory.h"

namespace {

// The operator's commands act on the configured database, SQLite or PostgreSQL alike.
int RunCommand(const backend::ConfigRequest& request, backend::Storage& storage,
               backend::ServerLog& log) {
    if (request.listPush) {
        for (const auto& push : storage.PushTokens()) {
            std::cout << push.player << "\t" << push.updatedAt << "\t" << push.token << "\n";
        }
        return 0;
    }
    if (!request.backup.empty()) {
        std::string error;
        if (!storage.Backup(request.backup.string(), error)) {
            log.Error("backup_failed", {{"reason", error}});
            return 1;
        }
        log.Info("backup_written", {{"file", request.backup.string()}});
        return 0;
    }
    const int64_t player = request.block > 0 ? request.block : -request.block;
    if (!storage.PlayerById(player)) {
        log.Error("no_such_player", {{"player", player}});
        return 1;
    }
    storage.SetBlocked(player, request.block > 0);
    log.Info(request.block > 0 ? "player_blocked" : "player_unblocked", {{"player", player}});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);  // the settings reader's notes; the server logs its own lines
    backend::ServerLog log;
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
        nlohmann::json fields = {{"reason", request.error}};
        if (!request.errorKey.empty()) fields["key"] = request.errorKey;
        log.Error("bad_configuration", fields);
        return 2;
    }
    log.Info("starting", {{"version", PIXLING_VERSION}});
    const bool serving = !request.listPush && request.block == 0 && request.backup.empty();
    // Signals are taken by one thread of their own, so stopping never runs inside a signal
    // handler. The mask is set before the storage or the server start any thread: every thread
    // must inherit it, or a stop signal would end the process there, unsaved and unlogged.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    if (serving) pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::shared_ptr<backend::Storage> storage;
    try {
        if (request.config.databaseUrl.empty()) {
            std::filesystem::create_directories(request.config.dataDir);
        }
        storage = backend::OpenStorage(request.config);
    } catch (const std::exception& e) {
        log.Error("storage_failed", {{"reason", e.what()}});
        return 1;
    }
    if (!serving) {
        return RunCommand(request, *storage, log);
    }

    // Every open connection is a descriptor: allow as many as the system lets this process.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    backend::BackendServer server(request.config, storage, log);
    std::string error;
    if (!server.Bind(error)) {
        log.Error("bind_failed", {{"reason", error}});
        return 1;
    }
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        if (signal != 0) server.Stop();
    });
    server.Serve();
    // Served to the end without a signal (cannot happen today): wake the waiting thread.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    log.Info("stopped");
    return 0;
}
