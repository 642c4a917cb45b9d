// Sign-in: a device account gets a short-lived identity token; federation login with it gives
// the backend session of the player; e-mail update; sign-out revokes the session.

#include "server/core/server_context.h"

namespace backend {
namespace {

// The only federation this server knows: the device accounts it signs in itself.
constexpr const char* kDeviceFederation = "device";

// Both bounds are inclusive and only lower-case digits pass, so an id has a single spelling when
// the storage looks it up as text.
bool IsHex(const std::string& text, size_t least, size_t most) {
    if (text.size() < least || text.size() > most) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The length is counted in bytes and an empty text is refused. The loop reads unsigned char
// because, where char is signed, the bytes of UTF-8 letters would be negative and count as control
// characters.
bool IsPlainText(const std::string& text, size_t most) {
    if (text.empty() || text.size() > most) return false;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// Checks the shape only: one @ with something on both sides, no spaces, at most 254 bytes. "a@b"
// passes; "@b", "a@" and "a@b@c" do not.
bool IsEmail(const std::string& text) {
    const size_t at = text.find('@');
    return IsPlainText(text, 254) && at != std::string::npos && at > 0 && at + 1 < text.size() &&
           text.find('@', at + 1) == std::string::npos && text.find(' ') == std::string::npos;
}

// A missing key and a value that is no string both read as empty text, which the checks in the
// handlers then refuse, so a wrong type ends in a 400 and not in an exception.
std::string Text(const nlohmann::json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A name for a device in the log that does not give its id away.
std::string LogName(const std::string& deviceId) {
    // The same device gets the same twelve digits each time, so its log lines can still be matched
    // with each other.
    return Sha256Hex(deviceId).substr(0, 12);
}

// Failed sign-ins slow only the source that fails: one address with one device (or with no
// device, for bad identity tokens). The right secret or a good token always passes, so no one
// can lock a player out, neither from another address nor from behind the same one.
std::string Source(const HttpRequest& req, const std::string& deviceId) {
    // The dash cannot be mistaken for a device, since DeviceSignIn lets only hex ids get this far.
    return req.remoteAddress + "|" + (deviceId.empty() ? "-" : deviceId);
}

// Answers 429 when the source must still wait.
bool MustWait(ServerContext& ctx, const std::string& source, HttpResponse& res) {
    // True means the answer is already written and the caller must return. Callers ask only after
    // the secret or token has failed, and before SignInFailed, so attempts made during a wait are
    // not counted as further failures.
    const int64_t wait = ctx.storage->SignInWait(source, ctx.clock.NowSeconds());
    if (wait <= 0) return false;
    ctx.metrics.SignInBackoff();
    res.SetHeader("Retry-After", std::to_string(wait));
    Fail(res, 429, "too many failed sign-ins; try again later");
    return true;
}

// Records the failure and logs it when a wait results. The 401 itself is left to the caller. A
// signInFailures setting of zero or less turns the counting off.
void SignInFailed(ServerContext& ctx, const std::string& source, const HttpRequest& req,
                  const std::string& deviceId) {
    if (ctx.config.signInFailures <= 0) return;
    const int64_t wait =
        ctx.storage->SignInFailed(source, ctx.clock.NowSeconds(), ctx.signInBackoff);
    if (wait > 0) {
        ctx.log.Warn("signin_backoff", {{"device", deviceId.empty() ? "-" : LogName(deviceId)},
                                        {"addr", req.remoteAddress},
                                        {"waitSeconds", wait}});
    }
}

// The random last field is the token's own id. SignOut revokes by that id, so one token can be
// ended without touching others of the same subject.
std::string IssueToken(ServerContext& ctx, const std::string& subject, const char* kind,
                       int seconds) {
    const int64_t now = ctx.clock.NowSeconds();
    return ctx.signer.Sign({subject, kind, now, now + seconds, RandomHex(16)});
}

// Signs a device in, registering it when its id is unknown. The first secret sent for an id
// therefore becomes the one that later sign-ins must repeat.
void DeviceSignIn(ServerContext& ctx, const HttpRequest& req, HttpResponse& res) {
    const auto body = ReadObject(req, res);
    if (!body) return;
    const std::string deviceId = Text(*body, "deviceId");
    const std::string secret = Text(*body, "secret");
    if (!IsHex(deviceId, 32, 64) || !IsHex(secret, 64, 128)) {
        Fail(res, 400, "deviceId (32-64 hex digits) and secret (64-128 hex digits) are needed");
        return;
    }
    const std::string source = Source(req, deviceId);
    auto account = ctx.storage->FindDevice(deviceId);
    bool created = false;
    if (!account) {
        // The secret itself is not stored, only the hash of a fresh salt followed by the secret.
        // The check below must join them in the same order.
        DeviceAccount fresh{deviceId, RandomHex(16), {}};
        fresh.secretHash = Sha256Hex(fresh.salt + secret);
        created = ctx.storage->CreateDevice(fresh, ctx.clock.NowSeconds());
        // If the account was not created, for instance because another request registered the id
        // first, the stored one is read and this secret has to match it like any other.
        account = created ? fresh : ctx.storage->FindDevice(deviceId);
    }
    // The secret is compared before any wait is looked at, which is what lets the right secret
    // through during a back-off. A newly made account passes through the same comparison.
    if (!account || !ConstantTimeEqual(Sha256Hex(account->salt + secret), account->secretHash)) {
        if (MustWait(ctx, source, res)) return;
        SignInFailed(ctx, source, req, deviceId);
        ctx.log.Warn("signin_failed", {{"device", LogName(deviceId)}, {"addr", req.remoteAddress}});
        Fail(res, 401, "the device secret does not match");
        return;
    }
    // Clears the source's failures only when the storage reports some, so an ordinary sign-in does
    // not call SignInSucceeded.
    if (ctx.storage->SignInWait(source, 0) > 0) ctx.storage->SignInSucceeded(source);
    const int seconds = ctx.config.identityTokenSeconds;
    Reply(res, created ? 201 : 200,
          {{"identityToken", IssueToken(ctx, deviceId, TokenSigner::kIdentity, seconds)},
           {"expiresIn", seconds}});
}

// Trades an identity token, whose subject is the device id, for a session token, whose subject is
// the player id.
void FederationLogin(ServerContext& ctx, const HttpRequest& req, HttpResponse& res) {
    // Authorize writes its refusal into a spare response, because a source that must wait gets the
    // 429 instead of the 401. Only when there is no wait is the refusal copied to the real answer.
    HttpResponse refused;
    const auto claims = Authorize(ctx, req, refused, TokenSigner::kIdentity);
    if (!claims) {
        const std::string source = Source(req, {});
        if (MustWait(ctx, source, res)) return;
        SignInFailed(ctx, source, req, {});
        res = refused;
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
    // Noted before the blocked check, so the log line of a refused login names the player too.
    CurrentRequest().player = outcome.player.id;
    if (outcome.player.blocked) {
        Fail(res, 406, "the account is blocked");
        return;
    }
    const int status = outcome.created ? 201 : 200;
    const int seconds = ctx.config.sessionTokenSeconds;
    // The time away the server vouches for: since it last heard from the player before this
    // login (null when it never did). The game pays no more than this.
    const int64_t now = ctx.clock.NowSeconds();
    // Must be read before Seen replaces it, or the time away would come out as zero. Last seen at
    // 1000 and logging in at 4600 gives 3600; a clock that went backwards gives 0.
    const std::optional<int64_t> lastSeen = ctx.storage->LastSeen(outcome.player.id);
    ctx.storage->Seen(outcome.player.id, now);
    Reply(res, status,
          {{"statusCode", std::to_string(status)},
           {"message", outcome.created ? "signed up" : "already registered"},
           {"accessToken",
            IssueToken(ctx, std::to_string(outcome.player.id), TokenSigner::kSession, seconds)},
           {"expiresIn", seconds},
           {"player", outcome.player.id},
           {"awaySeconds", lastSeen ? nlohmann::json(std::max<int64_t>(0, now - *lastSeen))
                                    : nlohmann::json(nullptr)}});
}

// The address is stored under the token's subject, the device id, so a caller can change only the
// record of the device it signed in with.
void UpdateEmail(ServerContext& ctx, const HttpRequest& req, HttpResponse& res) {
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

// Ends this one session. The expiry is stored with the id because a revocation matters only while
// the token would still be accepted; Bind prunes by time.
void SignOut(ServerContext& ctx, const HttpRequest& req, HttpResponse& res) {
    const auto claims = Authorize(ctx, req, res, TokenSigner::kSession);
    if (!claims) return;
    ctx.storage->Revoke(claims->id, claims->expiresAt);
    Reply(res, 200, {{"statusCode", "200"}});
}

}  // namespace

// The lambdas hold ctx by reference, so the context must outlive its routes. The handler pointer
// is copied, since the parameter of bind is gone once bind returns.
void AddAccountRoutes(ServerContext& ctx) {
    Router& http = ctx.router;
    auto bind = [&ctx](void (*handler)(ServerContext&, const HttpRequest&, HttpResponse&)) {
        return [&ctx, handler](HttpRequest& req, HttpResponse& res) { handler(ctx, req, res); };
    };
    http.Post("/v1/device/signin", bind(DeviceSignIn));
    http.Post("/v1/federation/login", bind(FederationLogin));
    http.Put("/v1/federation/email", bind(UpdateEmail));
    http.Post("/v1/signout", bind(SignOut));
}

}  // namespace backend
