#include "server/core/backend_server.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <filesystem>

#include "pixling_version.h"
#include "server/core/server_context.h"

namespace backend {
namespace {

constexpr size_t kMaxBody = 256 * 1024;
constexpr int kMaxDepth = 8;

thread_local RequestNote currentRequest;
thread_local std::chrono::steady_clock::time_point requestStarted;

// Nesting depth of a JSON text, strings skipped; deep texts are refused before parsing so no
// later recursive walk can run out of stack.
int Depth(const std::string& text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

std::string BearerToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return {};
    return header.substr(prefix.size());
}

// The HTTP library listens with room for only 5 connections waiting to be accepted, which drops
// connections when many players arrive at once. Listening again on the same socket widens that
// queue to the system's maximum (Linux keeps the socket and takes the new length).
void WidenAcceptQueue(int port) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        int accepting = 0;
        socklen_t size = sizeof accepting;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &size) != 0 || !accepting) {
            continue;
        }
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
        int bound = -1;
        if (address.ss_family == AF_INET) {
            bound = ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
        } else if (address.ss_family == AF_INET6) {
            bound = ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
        }
        if (bound == port) ::listen(fd, SOMAXCONN);
    }
}

}  // namespace

RequestNote& CurrentRequest() {
    return currentRequest;
}

void Reply(httplib::Response& res, int status, nlohmann::json body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                    "application/json");
}

void Fail(httplib::Response& res, int status, const std::string& message) {
    currentRequest.reason = message;
    Reply(res, status, {{"statusCode", std::to_string(status)}, {"message", message}});
}

std::optional<nlohmann::json> ReadObject(const httplib::Request& req, httplib::Response& res) {
    if (Depth(req.body) > kMaxDepth) {
        Fail(res, 400, "the body nests too deeply");
        return std::nullopt;
    }
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object()) {
        Fail(res, 400, "the body must be a JSON object");
        return std::nullopt;
    }
    return body;
}

std::optional<TokenClaims> Authorize(ServerContext& ctx, const httplib::Request& req,
                                     httplib::Response& res, const char* kind) {
    const std::string token = BearerToken(req);
    TokenClaims claims;
    const TokenCheck check = token.empty()
                                 ? TokenCheck::Malformed
                                 : ctx.signer.Verify(token, kind, ctx.clock.NowSeconds(), claims);
    const char* reason = nullptr;
    switch (check) {
        case TokenCheck::Ok:
            if (ctx.storage->IsRevoked(claims.id)) reason = "the token was revoked";
            break;
        case TokenCheck::Expired:
            reason = "the token has expired";
            break;
        case TokenCheck::WrongKind:
            reason = "the token is of another kind";
            break;
        case TokenCheck::BadSignature:
            reason = "the token's signature does not match";
            break;
        case TokenCheck::Malformed:
            reason = "a bearer token is needed";
            break;
    }
    if (reason) {
        Fail(res, 401, reason);
        return std::nullopt;
    }
    return claims;
}

std::optional<int64_t> AuthorizePlayer(ServerContext& ctx, const httplib::Request& req,
                                       httplib::Response& res) {
    const auto claims = Authorize(ctx, req, res, TokenSigner::kSession);
    if (!claims) return std::nullopt;
    int64_t player = 0;
    try {
        player = std::stoll(claims->subject);
    } catch (const std::exception&) {
        Fail(res, 401, "the token names no player");
        return std::nullopt;
    }
    currentRequest.player = player;
    if (!ctx.accountLimit.Allow("player:" + claims->subject, ctx.clock.NowMilliseconds() / 1e3)) {
        res.set_header("Retry-After", "1");
        Fail(res, 429, "too many requests of this player");
        return std::nullopt;
    }
    const auto found = ctx.storage->PlayerById(player);
    if (!found) {
        Fail(res, 401, "the token names no player");
        return std::nullopt;
    }
    if (found->blocked) {
        Fail(res, 406, "the account is blocked");
        return std::nullopt;
    }
    return player;
}

BackendServer::BackendServer(ServerConfig config, std::shared_ptr<Storage> storage, ServerLog& log)
    : context_(std::make_unique<ServerContext>(std::move(config), std::move(storage), log)) {}

BackendServer::~BackendServer() {
    Stop();
}

bool BackendServer::Tls() const {
    return !context_->config.tlsCert.empty();
}

bool BackendServer::Bind(std::string& error) {
    ServerContext& ctx = *context_;
    if (Tls()) {
        auto tls = std::make_unique<httplib::SSLServer>(ctx.config.tlsCert.c_str(),
                                                        ctx.config.tlsKey.c_str());
        if (!tls->is_valid()) {
            error = "cannot load the TLS certificate " + ctx.config.tlsCert + " or its key";
            return false;
        }
        ctx.http = std::move(tls);
    } else {
        ctx.http = std::make_unique<httplib::Server>();
    }
    httplib::Server& http = *ctx.http;
    const int threads = ctx.config.threads;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http.set_payload_max_length(kMaxBody);
    http.set_read_timeout(5, 0);
    http.set_write_timeout(5, 0);
    http.set_keep_alive_timeout(ctx.config.keepAliveSeconds);
    http.set_keep_alive_max_count(100);
    http.set_tcp_nodelay(true);  // small answers go out at once, not after a delayed ACK

    http.set_pre_routing_handler([&ctx](const httplib::Request& req, httplib::Response& res) {
        currentRequest = {};
        requestStarted = std::chrono::steady_clock::now();
        if (!ctx.addressLimit.Allow("addr:" + req.remote_addr, ctx.clock.NowMilliseconds() / 1e3)) {
            res.set_header("Retry-After", "1");
            Fail(res, 429, "too many requests from this address");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http.set_exception_handler(
        [&ctx](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
            std::string what = "unknown";
            try {
                if (ep) std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            ctx.log.Error("handler_failed", {{"reason", what}});
            Fail(res, 500, "the server failed to answer");
        });
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) {
            Fail(res, res.status,
                 res.status == 413 ? "the request body is too large" : "no such resource");
        }
    });
    // One line per request: never the headers or the body, which carry tokens and secrets.
    http.set_logger([&ctx](const httplib::Request& req, const httplib::Response& res) {
        const double ms = std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - requestStarted)
                              .count();
        nlohmann::json fields = {{"method", req.method},
                                 {"path", req.path},
                                 {"status", res.status},
                                 {"ms", static_cast<int64_t>(ms * 100) / 100.0},
                                 {"addr", req.remote_addr}};
        if (currentRequest.player) fields["player"] = currentRequest.player;
        if (!currentRequest.reason.empty()) fields["reason"] = currentRequest.reason;
        if (res.status >= 500) {
            ctx.log.Error("request", fields);
        } else if (res.status >= 400) {
            ctx.log.Warn("request", fields);
        } else {
            ctx.log.Info("request", fields);
        }
    });

    http.Get("/health", [&ctx](const httplib::Request&, httplib::Response& res) {
        Reply(res, 200,
              {{"status", "ok"},
               {"utcTime", FormatUtc(ctx.clock.NowMilliseconds())},
               {"schema", ctx.storage->SchemaVersion()},
               {"version", PIXLING_VERSION}});
    });
    http.Get("/v1/time", [&ctx](const httplib::Request&, httplib::Response& res) {
        Reply(res, 200, {{"utcTime", FormatUtc(ctx.clock.NowMilliseconds())}});
    });
    AddAccountRoutes(ctx);
    AddPlayerRoutes(ctx);

    if (ctx.config.port == 0) {
        port_ = http.bind_to_any_port(ctx.config.host);
    } else {
        port_ = http.bind_to_port(ctx.config.host, ctx.config.port) ? ctx.config.port : -1;
    }
    if (port_ <= 0) {
        error = "cannot listen on " + ctx.config.host + ":" + std::to_string(ctx.config.port);
        return false;
    }
    WidenAcceptQueue(port_);
    ctx.storage->PruneRevoked(ctx.clock.NowSeconds());
    return true;
}

void BackendServer::Serve() {
    if (!context_->http) return;
    context_->log.Info("listening", {{"host", context_->config.host},
                                     {"port", port_},
                                     {"tls", Tls()},
                                     {"clockOffsetSeconds", context_->clock.OffsetSeconds()}});
    context_->http->listen_after_bind();
}

bool BackendServer::Serving() const {
    return context_->http && context_->http->is_running();
}

void BackendServer::Stop() {
    if (context_->http) context_->http->stop();
}

}  // namespace backend
