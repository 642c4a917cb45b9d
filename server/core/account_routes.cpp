// Sign-in: a device account gets a short-lived identity token; federation login with it gives
// the backend session of the player; e-mail update; sign-out revokes the session.

#include "server/core/server_context.h"

namespace backend {
namespace {

// The only federation this server knows: the device accounts it signs in itself.
constexpr const char* kDeviceFederation = "device";

// Accepts lower-case digits only, so one id cannot appear in two spellings. Both length limits are
// inclusive.
bool IsHex(const std::string& text, size_t least, size_t most) {
    if (text.size() < least || text.size() > most) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The bytes are read as unsigned so that UTF-8 text passes; as signed values, bytes from 0x80 up
// would be negative and count as control characters.
bool IsPlainText(const std::string& text, size_t most) {
    if (text.empty() || text.size() > most) return false;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// A rough shape check: one @ with something on both sides and no spaces. "a@b" passes, "@b" and
// "a@" do not.
bool IsEmail(const std::string& text) {
    const size_t at = text.find('@');
    return IsPlainText(text, 254) && at != std::string::npos && at > 0 && at + 1 < text.size() &&
           text.find('@', at + 1) == std::string::npos && text.find(' ') == std::string::npos;
}

// A missing key and a value of another type both give an empty string, which the callers' checks
// then refuse.
std::string Text(const nlohmann::json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A name for a device in the log that does not give its id away.
std::string LogName(const std::string& deviceId) {
    return Sha256Hex(deviceId).substr(0, 12);
}

// Answers 429 when the device or the address is locked out after failed sign-ins.
bool LockedOut(ServerContext& ctx, const std::string& deviceKey, const httplib::Request& req,
               httplib::Response& res) {
    // The longer of the two waits counts. With an empty device key only the address is looked at,
    // which lets handlers ask before they know the device.
    const int64_t now = ctx.clock.NowSeconds();
    const int64_t wait =
        std::max(deviceKey.empty() ? 0 : ctx.deviceLockout.LockedFor(deviceKey, now),
                 ctx.addressLockout.LockedFor(req.remote_addr, now));
    if (wait <= 0) return false;
    res.set_header("Retry-After", std::to_string(wait));
    Fail(res, 429, "too many failed sign-ins; try again later");
    return true;
}

// Counts against the address in every case, and against the device only when a key is given.
void SignInFailed(ServerContext& ctx, const std::string& deviceKey, const httplib::Request& req) {
    const int64_t now = ctx.clock.NowSeconds();
    if (!deviceKey.empty()) ctx.deviceLockout.Failed(deviceKey, now);
    ctx.addressLockout.Failed(req.remote_addr, now);
}

// The subject is the device id in an identity token and the player id in a session token. The
// random last field gives each token its own id, which SignOut uses to revoke just that one.
std::string IssueToken(ServerContext& ctx, const std::string& subject, const char* kind,
                       int seconds) {
    const int64_t now = ctx.clock.NowSeconds();
    return ctx.signer.Sign({subject, kind, now, now + seconds, RandomHex(16)});
}

void DeviceSignIn(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    // The address is checked before the body is read, so a locked-out client costs no parsing.
    if (LockedOut(ctx, {}, req, res)) return;
    const auto body = ReadObject(req, res);
    if (!body) return;
    const std::string deviceId = Text(*body, "deviceId");
    const std::string secret = Text(*body, "secret");
    if (!IsHex(deviceId, 32, 64) || !IsHex(secret, 64, 128)) {
        // There is no valid device id to blame here, so only the address is charged.
        SignInFailed(ctx, {}, req);
        Fail(res, 400, "deviceId (32-64 hex digits) and secret (64-128 hex digits) are needed");
        return;
    }
    if (LockedOut(ctx, deviceId, req, res)) return;
    auto account = ctx.storage->FindDevice(deviceId);
    bool created = false;
    // An unknown device id is signed up on the spot, and the secret sent with it becomes the one
    // it must show from then on.
    if (!account) {
        DeviceAccount fresh{deviceId, RandomHex(16), {}};
        fresh.secretHash = Sha256Hex(fresh.salt + secret);
        // CreateDevice can return false, for instance if another request made the same device in
        // between. The stored account is then read back, and the secret is checked against that
        // one rather than against `fresh`.
        created = ctx.storage->CreateDevice(fresh, ctx.clock.NowSeconds());
        account = created ? fresh : ctx.storage->FindDevice(deviceId);
    }
    // The comparison takes the same time wherever the hashes differ, so timing tells nothing about
    // how much matched. An account created just above passes here as well.
    if (!account || !ConstantTimeEqual(Sha256Hex(account->salt + secret), account->secretHash)) {
        SignInFailed(ctx, deviceId, req);
        ctx.log.Warn("signin_failed", {{"device", LogName(deviceId)}, {"addr", req.remote_addr}});
        Fail(res, 401, "the device secret does not match");
        return;
    }
    // Only the device's count is told of the success; failures from this address stay, so one good
    // account does not wipe out guesses at others.
    ctx.deviceLockout.Succeeded(deviceId);
    const int seconds = ctx.config.identityTokenSeconds;
    Reply(res, created ? 201 : 200,
          {{"identityToken", IssueToken(ctx, deviceId, TokenSigner::kIdentity, seconds)},
           {"expiresIn", seconds}});
}

void FederationLogin(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    if (LockedOut(ctx, {}, req, res)) return;
    const auto claims = Authorize(ctx, req, res, TokenSigner::kIdentity);
    if (!claims) {
        // Authorize has already written the answer. Each of its refusals counts, an expired token
        // included.
        SignInFailed(ctx, {}, req);
        return;
    }
    const auto body = ReadObject(req, res);
    if (!body) return;
    const std::string federation = Text(*body, "federation");
    const std::string provider = Text(*body, "provider");
    if (federation != kDeviceFederation || !IsPlainText(provider, 64)) {
        Fail(res, 400, "federation must be \"device\" and provider a short label");
        return;
    }
    const FederationOutcome outcome =
        ctx.storage->FederationLogin(claims->subject, provider, ctx.clock.NowSeconds());
    // Noted before the blocked check so the request's log line names the player even when the
    // login is refused.
    CurrentRequest().player = outcome.player.id;
    if (outcome.player.blocked) {
        Fail(res, 406, "the account is blocked");
        return;
    }
    const int status = outcome.created ? 201 : 200;
    const int seconds = ctx.config.sessionTokenSeconds;
    // 201 tells the client that this login created the player, 200 that the player existed. The
    // body repeats the status as a string.
    Reply(res, status,
          {{"statusCode", std::to_string(status)},
           {"message", outcome.created ? "signed up" : "already registered"},
           {"accessToken",
            IssueToken(ctx, std::to_string(outcome.player.id), TokenSigner::kSession, seconds)},
           {"expiresIn", seconds},
           {"player", outcome.player.id}});
}

void UpdateEmail(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    // Takes the identity token, not the session, because the e-mail is stored under the device
    // account that is the token's subject.
    const auto claims = Authorize(ctx, req, res, TokenSigner::kIdentity);
    if (!claims) return;
    const auto body = ReadObject(req, res);
    if (!body) return;
    const std::string email = Text(*body, "email");
    if (!IsEmail(email) || Text(*body, "federation") != kDeviceFederation) {
        Fail(res, 400, "an e-mail address and the federation \"device\" are needed");
        return;
    }
    if (!ctx.storage->UpdateEmail(claims->subject, email)) {
        Fail(res, 404, "federationId not found");
        return;
    }
    Reply(res, 200, {{"statusCode", "200"}});
}

void SignOut(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const auto claims = Authorize(ctx, req, res, TokenSigner::kSession);
    if (!claims) return;
    // Revokes this session token only; other tokens of the player keep working until they expire
    // or are revoked themselves.
    ctx.storage->Revoke(claims->id, claims->expiresAt);
    Reply(res, 200, {{"statusCode", "200"}});
}

}  // namespace

// Needs ctx.http to be set already. The handlers keep a reference to ctx, so it must outlive the
// HTTP server.
void AddAccountRoutes(ServerContext& ctx) {
    httplib::Server& http = *ctx.http;
    // Adapts a plain function that takes the context to the two-argument handler the HTTP library
    // expects.
    auto bind =
        [&ctx](void (*handler)(ServerContext&, const httplib::Request&, httplib::Response&)) {
            return [&ctx, handler](const httplib::Request& req, httplib::Response& res) {
                handler(ctx, req, res);
            };
        };
    http.Post("/v1/device/signin", bind(DeviceSignIn));
    http.Post("/v1/federation/login", bind(FederationLogin));
    http.Put("/v1/federation/email", bind(UpdateEmail));
    http.Post("/v1/signout", bind(SignOut));
}

}  // namespace backend
