#pragma once
// What the request handlers share, and the helpers they use to read requests and answer them.
// Internal to the server.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "server/core/http_message.h"
#include "server/core/http_server.h"
#include "server/core/metrics.h"
#include "server/core/rate_limiter.h"
#include "server/core/router.h"
#include "server/core/server_clock.h"
#include "server/core/server_config.h"
#include "server/core/server_log.h"
#include "server/core/storage.h"
#include "server/core/token.h"

namespace backend {

// When the server last heard from a player is written at most once a minute per player and
// instance, so ordinary calls do not each cost a write; the time away is counted in hours.
class SeenThrottle {
public:
    static constexpr int64_t kEverySeconds = 60;
    // True when `player`'s last-heard time should be written now.
    bool Due(int64_t player, int64_t now);

private:
    std::mutex mutex_;
    std::unordered_map<int64_t, int64_t> written_;
};

struct ServerContext {
    ServerContext(ServerConfig c, std::shared_ptr<Storage> s, ServerLog& l)
        : config(std::move(c)),
          storage(std::move(s)),
          log(l),
          signer(config.key),
          clock(config.clockOffsetSeconds),
          addressLimit(*storage, config.addressPerMinute, config.addressBurst),
          accountLimit(*storage, config.accountPerMinute, config.accountBurst),
          signInBackoff{config.signInFailures, config.lockoutSeconds} {}

    ServerConfig config;
    std::shared_ptr<Storage> storage;
    ServerLog& log;
    TokenSigner signer;
    ServerClock clock;
    RateLimiter addressLimit;
    RateLimiter accountLimit;
    SignInBackoff signInBackoff;
    SeenThrottle seen;
    Metrics metrics;
    Router router;
};

// Set for the request the current thread handles, for its log line.
struct RequestNote {
    int64_t player = 0;
    std::string reason;
};
RequestNote& CurrentRequest();

void Reply(HttpResponse& res, int status, nlohmann::json body);
// {"statusCode": "<status>", "message": message}.
void Fail(HttpResponse& res, int status, const std::string& message);

// The body as a JSON object, or nothing after answering 400 with the reason.
std::optional<nlohmann::json> ReadObject(const HttpRequest& req, HttpResponse& res);

// The bearer token's claims when it is a good token of that kind, and unrevoked unless the
// caller reads the revocation itself; otherwise answers 401 and returns nothing.
std::optional<TokenClaims> Authorize(ServerContext& ctx, const HttpRequest& req, HttpResponse& res,
                                     const char* kind, bool checkRevoked = true);
// A session's player, refused (401/406/429) when the token is bad, the player blocked or over
// the per-account limit.
std::optional<int64_t> AuthorizePlayer(ServerContext& ctx, const HttpRequest& req,
                                       HttpResponse& res);

void AddAccountRoutes(ServerContext& ctx);
void AddPlayerRoutes(ServerContext& ctx);

}  // namespace backend
