#pragma once
// The pixling-backend HTTP service over a storage: binds, serves on a small pool of threads,
// stops.
//
//   BackendServer server(config, storage, log);
//   if (!server.Bind(error)) ...;
//   server.Serve();  // until Stop() from another thread

#include <memory>
#include <string>

#include "server/core/server_config.h"

namespace backend {

class HttpServer;
class ServerLog;
class Storage;
struct ServerContext;

class BackendServer {
public:
    BackendServer(ServerConfig config, std::shared_ptr<Storage> storage, ServerLog& log);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Listens on the configured host and port (port 0: any free one). False, with the reason,
    // when the address is taken or the TLS files do not load.
    bool Bind(std::string& error);
    int Port() const;
    bool Tls() const;
    // Blocks until Stop().
    void Serve();
    // Serve() has started accepting; a Stop() before that would be missed.
    bool Serving() const;
    void Stop();

private:
    std::unique_ptr<ServerContext> context_;
    std::unique_ptr<HttpServer> http_;
};

}  // namespace backend
