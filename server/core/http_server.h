#pragma once
// An event-driven HTTP/1.1 server (Boost.Beast on Asio), optionally over TLS. Connections cost
// memory, not threads: a small pool of threads runs every connection's reads, writes and the
// handler. Each limit is enforced where it is cheapest and answered with its status:
//
//   header bytes or lines over the limit          431, connection closed
//   body over the limit                           413, connection closed
//   a request not whole within its time           408, connection closed (not per byte)
//   idle keep-alive over the idle time            closed quietly
//   more connections from one address than allowed  429 and closed at once
//
// Each refusal is counted in the metrics and logged once per address and minute.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "server/core/http_message.h"

namespace backend {

class Metrics;
class ServerLog;

struct HttpLimits {
    size_t maxHeaderBytes = 16 * 1024;
    int maxHeaderLines = 64;
    size_t maxBodyBytes = 256 * 1024;
    int requestSeconds = 10;  // from a request's first byte to its last
    int idleSeconds = 60;     // a kept-alive connection with no request is closed after this
    int connectionsPerAddress = 1000;  // 0: no limit
};

struct HttpServerSetup {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free one
    int threads = 4;
    std::string tlsCert;  // both set: HTTPS
    std::string tlsKey;
    HttpLimits limits;
};

class HttpServer {
public:
    // Called on a pool thread for every request read whole; returns the route's name for the
    // metrics and log (the handler fills the response).
    using Handler = std::function<std::string(HttpRequest&, HttpResponse&)>;

    HttpServer(HttpServerSetup setup, Handler handler, Metrics& metrics, ServerLog& log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // False, with the reason, when the address is taken or the TLS files do not load.
    bool Bind(std::string& error);
    int Port() const;
    bool Tls() const;
    // Runs the pool until Stop(); the calling thread is one of its threads.
    void Serve();
    bool Serving() const;
    void Stop();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace backend
