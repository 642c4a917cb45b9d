/*
 * Connects the HTTP server to the routes and gives the handlers their shared tools for reading
 * bodies, checking tokens and answering. The constructor fills the router, and Handle then takes
 * each request through the address limit, its route handler and one log line. ReadObject,
 * Authorize and AuthorizePlayer return nothing once they have written a refusal, so a handler
 * simply returns. The player and the refusal reason reach the log line through a note kept per
 * thread. Bind comes before Serve, and Stop may come from another thread while Serve runs.
 */
#include "server/core/backend_server.h"

#include <charconv>
#include <chrono>

#include "pixling_version.h"
#include "server/core/server_context.h"

namespace backend {
namespace {

// Enforced by the HTTP server through Setup, so ReadObject does not check the size again.
constexpr size_t kMaxBody = 256 * 1024;
// Eight levels of objects and arrays pass, the ninth is refused.
constexpr int kMaxDepth = 8;

// Shared by the two places that find a revocation, so the client reads the same words from either.
constexpr const char* kRevoked = "the token was revoked";

// Works because a request is handled from start to end on one thread. Handle clears it first, as
// the thread may have served another request before.
thread_local RequestNote currentRequest;
thread_local std::chrono::steady_clock::time_point requestStarted;

// Nesting depth of a JSON text, strings skipped; deep texts are refused before parsing so no
// later recursive walk can run out of stack.
int Depth(const std::string& text) {
    // Counts brackets without judging whether they match; the parser does that later.
    // {"a":[1,"]"]} gives 2, as the bracket inside the string is skipped.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string and expose the
            // brackets after it to the count.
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

// Gives an empty text when the header is missing, has another scheme or has nothing after the
// prefix. The prefix is matched with its exact case.
std::string BearerToken(const HttpRequest& req) {
    const std::string header = req.Header("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return {};
    return header.substr(prefix.size());
}

// A session's subject is the player id in decimal, nothing more.
std::optional<int64_t> PlayerId(const std::string& subject) {
    int64_t id = 0;
    // from_chars stops at the first character that does not fit, so "12x" is caught by comparing
    // end. A number too large sets fault, and "-5" parses but fails the test for a positive id.
    const auto [end, fault] = std::from_chars(subject.data(), subject.data() + subject.size(), id);
    if (fault != std::errc() || end != subject.data() + subject.size() || id <= 0) return {};
    return id;
}

}  // namespace

// Refers to the calling thread's note, so it must be used on the thread that handles the request.
RequestNote& CurrentRequest() {
    return currentRequest;
}

void Reply(HttpResponse& res, int status, nlohmann::json body) {
    res.status = status;
    // The replace handler turns bytes that are not valid UTF-8 into the replacement character; by
    // default dump would throw on them.
    res.SetContent(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                   "application/json");
}

// The message goes to the client and, through the note, into the log line, so it must be fit for
// both.
void Fail(HttpResponse& res, int status, const std::string& message) {
    currentRequest.reason = message;
    Reply(res, status, {{"statusCode", std::to_string(status)}, {"message", message}});
}

std::optional<nlohmann::json> ReadObject(const HttpRequest& req, HttpResponse& res) {
    // JSON has no raw NUL; one here would end the text early for some readers and leave the
    // bytes after it unchecked.
    if (req.body.find('\0') != std::string::npos) {
        Fail(res, 400, "the body must be a JSON object");
        return std::nullopt;
    }
    if (Depth(req.body) > kMaxDepth) {
        Fail(res, 400, "the body nests too deeply");
        return std::nullopt;
    }
    // With exceptions off, malformed text gives a discarded value, which is no object either.
    // Broken JSON and a valid "[1]" therefore get the same 400.
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object()) {
        Fail(res, 400, "the body must be a JSON object");
        return std::nullopt;
    }
    return body;
}

// Returns the claims, or nothing after answering 401. A caller that passes false for checkRevoked
// must look up the revocation itself, as AuthorizePlayer does.
std::optional<TokenClaims> Authorize(ServerContext& ctx, const HttpRequest& req, HttpResponse& res,
                                     const char* kind, bool checkRevoked) {
    const std::string token = BearerToken(req);
    TokenClaims claims;
    const TokenCheck check = token.empty()
                                 ? TokenCheck::Malformed
                                 : ctx.signer.Verify(token, kind, ctx.clock.NowSeconds(), claims);
    const char* reason = nullptr;
    switch (check) {
        case TokenCheck::Ok:
            // Asked only once the token has verified, so a forged or expired one costs no storage
            // read.
            if (checkRevoked && ctx.storage->IsRevoked(claims.id)) reason = kRevoked;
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

// The checks run from cheap to dear: the token, the player's request limit, then the storage. A
// player over the limit causes no read.
std::optional<int64_t> AuthorizePlayer(ServerContext& ctx, const HttpRequest& req,
                                       HttpResponse& res) {
    // The revocation is read with the player, in one read.
    const auto claims = Authorize(ctx, req, res, TokenSigner::kSession, false);
    if (!claims) return std::nullopt;
    const std::optional<int64_t> id = PlayerId(claims->subject);
    if (!id) {
        Fail(res, 401, "the token names no player");
        return std::nullopt;
    }
    const int64_t player = *id;
    // Set before the limit and the session check, so the log lines of those refusals name the
    // player.
    currentRequest.player = player;
    // The division keeps fractions of a second: 1500 ms becomes 1.5.
    if (!ctx.accountLimit.Allow("player:" + claims->subject, ctx.clock.NowMilliseconds() / 1e3)) {
        res.SetHeader("Retry-After", "1");
        Fail(res, 429, "too many requests of this player");
        return std::nullopt;
    }
    const SessionCheck session = ctx.storage->CheckSession(player, claims->id);
    if (session.revoked) {
        Fail(res, 401, kRevoked);
        return std::nullopt;
    }
    if (!session.found) {
        Fail(res, 401, "the token names no player");
        return std::nullopt;
    }
    if (session.blocked) {
        Fail(res, 406, "the account is blocked");
        return std::nullopt;
    }
    // Due also marks the player as written, so it must be asked only when the write follows.
    if (ctx.seen.Due(player, ctx.clock.NowSeconds()))
        ctx.storage->Seen(player, ctx.clock.NowSeconds());
    return player;
}

// Lets one write per player through in each interval. If kEverySeconds were 60, calls at 1000,
// 1030 and 1060 would give true, false, true. The lock covers both the test and the update, so two
// requests at once cannot both be due.
bool SeenThrottle::Due(int64_t player, int64_t now) {
    std::lock_guard lock(mutex_);
    // Keeps the map from growing without end. Only entries whose interval has passed are dropped;
    // they would be due anyway, so forgetting them changes no answer.
    if (written_.size() > 200000) {
        std::erase_if(written_, [&](const auto& e) { return e.second + kEverySeconds <= now; });
    }
    // A player not in the map yet gets an entry of 0, which the next line takes as never written.
    int64_t& last = written_[player];
    if (last != 0 && last + kEverySeconds > now) return false;
    last = now;
    return true;
}

namespace {

// One line per request: never the headers or the body, which carry tokens and secrets.
void LogRequest(ServerContext& ctx, const HttpRequest& req, const HttpResponse& res, double ms) {
    // The time is cut to two decimals: 12.3456 ms is logged as 12.34.
    nlohmann::json fields = {{"method", req.method},
                             {"path", req.path},
                             {"status", res.status},
                             {"ms", static_cast<int64_t>(ms * 100) / 100.0},
                             {"addr", req.remoteAddress}};
    if (currentRequest.player) fields["player"] = currentRequest.player;
    if (!currentRequest.reason.empty()) fields["reason"] = currentRequest.reason;
    if (res.status >= 500) {
        ctx.log.Error("request", fields);
    } else if (res.status >= 400) {
        ctx.log.Warn("request", fields);
    } else {
        ctx.log.Info("request", fields);
    }
}

// Runs one request and returns its route's name to the HTTP server. Refusals and failures pass
// through the same log call at the end.
std::string Handle(ServerContext& ctx, HttpRequest& req, HttpResponse& res) {
    currentRequest = {};
    const auto started = std::chrono::steady_clock::now();
    // Looked up before the limit, so even a 429 returns the route's name. The limit comes before
    // the route is judged, so unknown paths count against the address too.
    const Router::Match route = ctx.router.Find(req);
    if (!ctx.addressLimit.Allow("addr:" + req.remoteAddress, ctx.clock.NowMilliseconds() / 1e3)) {
        res.SetHeader("Retry-After", "1");
        Fail(res, 429, "too many requests from this address");
    } else if (!route.handler) {
        Fail(res, route.status,
             route.status == 405 ? "this method is not allowed here" : "no such resource");
    } else {
        try {
            (*route.handler)(req, res);
        } catch (const std::exception& e) {
            // Handlers check their input before they reach the storage, so what throws here is
            // the storage (a lost database connection, a full disk).
            ctx.metrics.StorageError();
            ctx.log.Error("handler_failed", {{"reason", e.what()}});
            // Drops whatever the handler had already put into the answer. The exception's text
            // stays in the log, and the client gets only the general message.
            res = {};
            Fail(res, 500, "the server failed to answer");
        }
    }
    LogRequest(ctx, req, res,
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                   .count());
    return route.name;
}

// What a load balancer or an operator asks first; more fields may join these.
nlohmann::json Health(ServerContext& ctx) {
    // The schema version is asked of the storage; if that throws, Handle answers 500 and the check
    // fails as a whole.
    return {{"status", "ok"},
            {"utcTime", FormatUtc(ctx.clock.NowMilliseconds())},
            {"schema", ctx.storage->SchemaVersion()},
            {"version", PIXLING_VERSION}};
}

// These routes ask for no token, but the address limit in Handle applies to them as well.
void AddServiceRoutes(ServerContext& ctx) {
    ctx.router.Get("/health",
                   [&ctx](HttpRequest&, HttpResponse& res) { Reply(res, 200, Health(ctx)); });
    ctx.router.Get("/v1/time", [&ctx](HttpRequest&, HttpResponse& res) {
        Reply(res, 200, {{"utcTime", FormatUtc(ctx.clock.NowMilliseconds())}});
    });
    ctx.router.Get("/metrics", [&ctx](HttpRequest&, HttpResponse& res) {
        res.SetContent(ctx.metrics.Text(), "text/plain; version=0.0.4");
    });
}

HttpServerSetup Setup(const ServerConfig& c) {
    HttpServerSetup setup;
    setup.host = c.host;
    setup.port = c.port;
    setup.threads = c.threads;
    setup.tlsCert = c.tlsCert;
    setup.tlsKey = c.tlsKey;
    setup.limits.maxHeaderBytes = static_cast<size_t>(c.maxHeaderBytes);
    setup.limits.maxHeaderLines = c.maxHeaderLines;
    setup.limits.maxBodyBytes = kMaxBody;
    setup.limits.requestSeconds = c.requestSeconds;
    setup.limits.idleSeconds = c.idleSeconds;
    setup.limits.connectionsPerAddress = c.connectionsPerAddress;
    return setup;
}

}  // namespace

// The routes and the server's callback keep a reference to the context, which stays valid because
// the context lives on the heap and is owned here.
BackendServer::BackendServer(ServerConfig config, std::shared_ptr<Storage> storage, ServerLog& log)
    : context_(std::make_unique<ServerContext>(std::move(config), std::move(storage), log)) {
    ServerContext& ctx = *context_;
    AddServiceRoutes(ctx);
    AddAccountRoutes(ctx);
    AddPlayerRoutes(ctx);
    http_ = std::make_unique<HttpServer>(
        Setup(ctx.config),
        [&ctx](HttpRequest& req, HttpResponse& res) { return Handle(ctx, req, res); }, ctx.metrics,
        ctx.log);
}

// The server goes first, while the context that its callback uses still exists.
BackendServer::~BackendServer() {
    Stop();
    http_.reset();
}

bool BackendServer::Tls() const {
    return http_->Tls();
}

int BackendServer::Port() const {
    return http_->Port();
}

// Old revocations are pruned only once the address is bound, so a failed start leaves them alone.
// An expired token is refused for its age, so its revocation is no longer needed.
bool BackendServer::Bind(std::string& error) {
    if (!http_->Bind(error)) return false;
    context_->storage->PruneRevoked(context_->clock.NowSeconds());
    return true;
}

// Logs before the call below, which returns only when serving has ended.
void BackendServer::Serve() {
    context_->log.Info("listening", {{"host", context_->config.host},
                                     {"port", Port()},
                                     {"tls", Tls()},
                                     {"threads", context_->config.threads},
                                     {"clockOffsetSeconds", context_->clock.OffsetSeconds()}});
    http_->Serve();
}

bool BackendServer::Serving() const {
    return http_->Serving();
}

// Called from the signal thread while Serve runs, and again by the destructor, so it has to bear
// both another thread and a second call.
void BackendServer::Stop() {
    http_->Stop();
}

}  // namespace backend
