#pragma once
// What the request handlers share, and the helpers they use to read requests and answer them.
// Internal to the server.

#include <httplib.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/core/rate_limiter.h"
#include "server/core/server_clock.h"
#include "server/core/server_config.h"
#include "server/core/server_log.h"
#include "server/core/storage.h"
#include "server/core/token.h"

namespace backend {

struct ServerContext {
    ServerContext(ServerConfig c, std::shared_ptr<Storage> s, ServerLog& l)
        : config(std::move(c)),
          storage(std::move(s)),
          log(l),
          signer(config.key),
          clock(config.clockOffsetSeconds),
          addressLimit(config.addressPerMinute, config.addressBurst),
          accountLimit(config.accountPerMinute, config.accountBurst),
          deviceLockout(config.signInFailures, config.signInWindowSeconds, config.lockoutSeconds),
          addressLockout(config.addressSignInFailures, config.signInWindowSeconds,
                         config.lockoutSeconds) {}

    ServerConfig config;
    std::shared_ptr<Storage> storage;
    ServerLog& log;
    TokenSigner signer;
    ServerClock clock;
    RateLimiter addressLimit;
    RateLimiter accountLimit;
    SignInLockout deviceLockout;
    SignInLockout addressLockout;
    std::unique_ptr<httplib::Server> http;
};

// Set for the request the current thread handles, for its log line.
struct RequestNote {
    int64_t player = 0;
    std::string reason;
};
RequestNote& CurrentRequest();

void Reply(httplib::Response& res, int status, nlohmann::json body);
// {"statusCode": "<status>", "message": message}.
void Fail(httplib::Response& res, int status, const std::string& message);

// The body as a JSON object, or nothing after answering 400 with the reason.
std::optional<nlohmann::json> ReadObject(const httplib::Request& req, httplib::Response& res);

// The bearer token's claims when it is a good, unrevoked token of that kind; otherwise answers
// 401 and returns nothing.
std::optional<TokenClaims> Authorize(ServerContext& ctx, const httplib::Request& req,
                                     httplib::Response& res, const char* kind);
// A session's player, refused (401/406/429) when the token is bad, the player blocked or over
// the per-account limit.
std::optional<int64_t> AuthorizePlayer(ServerContext& ctx, const httplib::Request& req,
                                       httplib::Response& res);

void AddAccountRoutes(ServerContext& ctx);
void AddPlayerRoutes(ServerContext& ctx);

}  // namespace backend
