/*
 * Turns each backend request into an HTTP exchange and its outcome into a ServiceResult. A request
 * is packed with its arguments into a job for worker_, which runs the blocking exchange and
 * returns a completion holding the callback and the result. Requests that act for the player go
 * through SessionExchange, which adds the kept token and can renew it once; the others go straight
 * to Exchange with the bearer they were given. The session and device strings are touched only
 * inside worker jobs, so they need no lock, while the main thread sees the atomic flags.
 */
#include "platform/services/backend_client.h"

#include <httplib.h>

#include "platform/core/log.h"
#include "platform/store/settings.h"

namespace engine {
namespace {

// The slot is created on first use and stays null until Install fills it, so Shared can be called
// at any time.
std::unique_ptr<BackendClient>& SharedSlot() {
    static std::unique_ptr<BackendClient> client;
    return client;
}

// Decides whether Install may keep the running client, and with it the open connection and the
// session.
bool SameOptions(const BackendClient::Options& a, const BackendClient::Options& b) {
    return a.url == b.url && a.offline == b.offline && a.connectTimeoutMs == b.connectTimeoutMs &&
           a.readTimeoutMs == b.readTimeoutMs && a.caFile == b.caFile;
}

// Builds the result for a request that got no answer or was never sent: success stays false,
// status stays 0 and json stays null. Even a local "401" is only in statusCode, not in status.
ServiceResult Failure(std::string statusCode, std::string message) {
    ServiceResult r;
    r.statusCode = std::move(statusCode);
    r.message = std::move(message);
    return r;
}

// Path parts are letters, digits and underscores already; anything else is refused before it
// can change the path.
bool IsPathWord(const std::string& text) {
    // An empty word would leave a bare trailing slash and so address a different path; 64
    // characters still pass, 65 do not.
    if (text.empty() || text.size() > 64) return false;
    for (char c : text) {
        // std::isalnum is undefined for negative values, which a plain char holding a non-ASCII
        // byte can be, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

}  // namespace

// One HTTP client reused for all requests, so keep-alive can save the connection setup between
// them. The write timeout shares the read limit.
struct BackendClient::Connection {
    explicit Connection(const Options& o) : client(o.url) {
        const auto connect = std::chrono::milliseconds(o.connectTimeoutMs);
        const auto read = std::chrono::milliseconds(o.readTimeoutMs);
        client.set_connection_timeout(connect);
        client.set_read_timeout(read);
        client.set_write_timeout(read);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        if (!o.caFile.empty()) client.set_ca_cert_path(o.caFile.c_str());
    }
    httplib::Client client;
};

BackendClient::Options BackendClient::OptionsFrom(const Settings& settings, bool offline) {
    Options o;
    o.url = settings.Get("backend_url", "");
    o.offline = offline;
    const int timeout = settings.Get("backend_timeout_ms", 5000);
    // Keeps a setting from making requests hopeless or endless: 20 becomes 100 and 120000 becomes
    // 60000. Connecting never gets longer than reading: 5000 gives a connect limit of 1500, 1000
    // gives 1000.
    o.readTimeoutMs = std::clamp(timeout, 100, 60000);
    o.connectTimeoutMs = std::min(o.readTimeoutMs, 1500);
    o.caFile = settings.Get("backend_ca_file", "");
    return o;
}

BackendClient::BackendClient(Options options) : options_(std::move(options)) {
    const bool usable =
        options_.url.rfind("http://", 0) == 0 || options_.url.rfind("https://", 0) == 0;
    if (!options_.url.empty() && !usable) {
        Log::Error("online services: backend_url must start with http:// or https://, not '" +
                   options_.url + "'; playing offline");
        options_.url.clear();
    }
    // Without a connection the client still accepts requests; Exchange then fails each of them
    // with code "0", so callers need no separate path for playing offline.
    if (!options_.url.empty() && !options_.offline) {
        connection_ = std::make_unique<Connection>(options_);
    }
}

// Defaulted here because unique_ptr needs the complete Connection to delete it, and the header
// only declares it.
BackendClient::~BackendClient() = default;

BackendClient* BackendClient::Shared() {
    return SharedSlot().get();
}

BackendClient& BackendClient::Install(const Options& options) {
    auto& slot = SharedSlot();
    // Different options destroy the old client before the new one is built, so pointers and
    // references obtained earlier must not be kept across an Install that changes them. The
    // session goes with the old client.
    if (!slot || !SameOptions(slot->options_, options)) {
        slot.reset();
        slot = std::make_unique<BackendClient>(options);
    }
    return *slot;
}

void BackendClient::UninstallForTests() {
    SharedSlot().reset();
}

// One blocking request, to be called on the worker only. No outcome of the network throws: a
// missing answer becomes a Failure, an answer is reported with its own status.
ServiceResult BackendClient::Exchange(const std::string& method, const std::string& path,
                                      const std::string& bearer, const nlohmann::json* body) {
    if (!connection_) {
        return Failure("0", options_.offline ? "offline" : "no backend_url is set");
    }
    httplib::Headers headers;
    if (!bearer.empty()) headers.emplace("Authorization", "Bearer " + bearer);
    const std::string text = body ? body->dump() : std::string();
    httplib::Client& c = connection_->client;
    // A lambda so that a repeat sends exactly the same request. Every method other than GET, POST
    // and PUT goes out as DELETE.
    auto send = [&] {
        return method == "GET"    ? c.Get(path, headers)
               : method == "POST" ? c.Post(path, headers, text, "application/json")
               : method == "PUT"  ? c.Put(path, headers, text, "application/json")
                                  : c.Delete(path, headers);
    };
    httplib::Result r = send();
    // A kept-alive connection the backend had just closed fails before the request is sent;
    // the backend never saw it, so it goes once more on a fresh connection.
    if (!r && r.error() == httplib::Error::Write) r = send();
    ServiceResult result;
    if (!r) {
        reachable_ = false;
        return Failure("0", "no answer from the backend (" + httplib::to_string(r.error()) + ")");
    }
    // Any answer counts as reachable, an error status too: a 503 gives success false but
    // reachable_ true.
    reachable_ = true;
    result.status = r->status;
    result.success = r->status >= 200 && r->status < 300;
    // The last argument turns parse exceptions off; an empty or non-JSON body comes back as a
    // discarded value, which is replaced by null so callers have one case to test.
    result.json = nlohmann::json::parse(r->body, nullptr, false);
    if (result.json.is_discarded()) result.json = nullptr;
    result.statusCode = std::to_string(r->status);
    if (result.json.is_object()) {
        // The HTTP status as text is the fallback; a body's own code replaces it only when it is a
        // string, so a numeric "statusCode" is left alone.
        if (const auto it = result.json.find("statusCode");
            it != result.json.end() && it->is_string()) {
            result.statusCode = *it;
        }
        if (const auto it = result.json.find("message");
            it != result.json.end() && it->is_string()) {
            result.message = *it;
        }
    }
    return result;
}

// Returns true only when a new token was stored. On any other answer the earlier session stays as
// it was.
bool BackendClient::KeepSession(const ServiceResult& result) {
    if (!result.success || !result.json.is_object()) return false;
    const auto token = result.json.find("accessToken");
    if (token == result.json.end() || !token->is_string()) return false;
    session_ = *token;
    // The main thread reads this atomic flag instead of session_, which belongs to the worker.
    hasSession_ = true;
    return true;
}

// Needs a session to start with: without one it fails locally and does not try to sign in, even
// when device credentials are known.
ServiceResult BackendClient::SessionExchange(const std::string& method, const std::string& path,
                                             const nlohmann::json* body) {
    if (session_.empty()) return Failure("401", "not logged in to the backend");
    ServiceResult result = Exchange(method, path, session_, body);
    // At most four requests result: the call, the sign-in, the login and the repeat. If the
    // renewal fails, the caller gets the first 401; if the repeat is refused too, that answer is
    // returned without another round.
    if (result.status != 401 || deviceId_.empty()) return result;
    // The session expired (or the backend forgot it): sign in again once and repeat.
    const nlohmann::json device = {{"deviceId", deviceId_}, {"secret", secret_}};
    const ServiceResult signIn = Exchange("POST", "/v1/device/signin", {}, &device);
    if (!signIn.success || !signIn.json.is_object() || !signIn.json.contains("identityToken")) {
        return result;
    }
    const std::string identity = signIn.json.value("identityToken", "");
    const nlohmann::json login = {{"federation", "device"}, {"provider", provider_}};
    if (!KeepSession(Exchange("POST", "/v1/federation/login", identity, &login))) return result;
    return Exchange(method, path, session_, body);
}

void BackendClient::Send(std::string method, std::string path, std::string bearer,
                         std::optional<nlohmann::json> body, ServiceCallback cb) {
    // The job owns its strings, body and callback, because the caller's are gone by the time it
    // runs. It is mutable so the callback can be moved on into the completion.
    worker_.Post([this, method = std::move(method), path = std::move(path),
                  bearer = std::move(bearer), body = std::move(body),
                  cb = std::move(cb)]() mutable -> ServiceWorker::Completion {
        ServiceResult result = Exchange(method, path, bearer, body ? &*body : nullptr);
        // The token is stored here on the worker, before the login's callback is delivered, so
        // requests made from that callback already have the session.
        if (path == "/v1/federation/login") KeepSession(result);
        if (!cb) return {};
        return [cb = std::move(cb), result = std::move(result)] { cb(result); };
    });
}

void BackendClient::SendWithSession(std::string method, std::string path,
                                    std::optional<nlohmann::json> body, ServiceCallback cb) {
    // The token is read when the job runs, not when it is queued, so a request waiting behind a
    // renewal uses the new one.
    worker_.Post([this, method = std::move(method), path = std::move(path), body = std::move(body),
                  cb = std::move(cb)]() mutable -> ServiceWorker::Completion {
        ServiceResult result = SessionExchange(method, path, body ? &*body : nullptr);
        if (!cb) return {};
        return [cb = std::move(cb), result = std::move(result)] { cb(result); };
    });
}

void BackendClient::Initialize(ServiceCallback done) {
    // Holds WatchNetwork back while this first health request is under way.
    probing_ = true;
    Send("GET", "/health", {}, std::nullopt,
         [this, done = std::move(done)](const ServiceResult& r) {
             probing_ = false;
             // Set on success and never cleared, so a later outage shows in Reachable, not here.
             if (r.success) initialized_ = true;
             if (done) done(r);
         });
}

void BackendClient::DeliverResults() {
    worker_.DeliverResults();
}

void BackendClient::WatchNetwork(double now) {
    if (!connection_ || probing_) return;
    // With the default of 2 seconds, a reachable backend is asked every 5 seconds and an
    // unreachable one every 2, so a return is noticed sooner. For a probe at 10, a call at 13
    // waits in the first case and probes in the second.
    const double interval = reachable_ ? options_.probeSeconds * 2.5 : options_.probeSeconds;
    if (now - lastProbe_ < interval) return;
    lastProbe_ = now;
    // Cleared only when the callback is delivered, so probes do not pile up behind a slow answer.
    probing_ = true;
    Send("GET", "/health", {}, std::nullopt, [this](const ServiceResult&) { probing_ = false; });
}

void BackendClient::DeviceSignIn(const std::string& deviceId, const std::string& secret,
                                 ServiceCallback cb) {
    Send("POST", "/v1/device/signin", {},
         nlohmann::json{{"deviceId", deviceId}, {"secret", secret}}, std::move(cb));
}

void BackendClient::FederationLogin(const std::string& identityToken, const std::string& federation,
                                    const std::string& provider, ServiceCallback cb) {
    Send("POST", "/v1/federation/login", identityToken,
         nlohmann::json{{"federation", federation}, {"provider", provider}}, std::move(cb));
}

void BackendClient::UpdateEmail(const std::string& identityToken, const std::string& federation,
                                const std::string& email, ServiceCallback cb) {
    Send("PUT", "/v1/federation/email", identityToken,
         nlohmann::json{{"email", email}, {"federation", federation}}, std::move(cb));
}

void BackendClient::SignOut(ServiceCallback cb) {
    worker_.Post([this, cb = std::move(cb)]() -> ServiceWorker::Completion {
        // Uses Exchange directly, since renewing an expired session just to end it would be
        // pointless. The local session is dropped whatever the backend answers.
        ServiceResult result = session_.empty()
                                   ? Failure("401", "not logged in to the backend")
                                   : Exchange("POST", "/v1/signout", session_, nullptr);
        session_.clear();
        hasSession_ = false;
        if (!cb) return {};
        return [cb, result] { cb(result); };
    });
}

void BackendClient::SetDeviceCredentials(std::string deviceId, std::string secret,
                                         std::string provider) {
    // Goes through the worker because SessionExchange reads these strings there. An empty deviceId
    // turns renewal off.
    worker_.Post([this, deviceId = std::move(deviceId), secret = std::move(secret),
                  provider = std::move(provider)]() mutable -> ServiceWorker::Completion {
        deviceId_ = std::move(deviceId);
        secret_ = std::move(secret);
        provider_ = std::move(provider);
        return {};
    });
}

void BackendClient::ServerTime(ServiceCallback cb) {
    Send("GET", "/v1/time", {}, std::nullopt, std::move(cb));
}

void BackendClient::InsertRow(const std::string& table, const nlohmann::json& columns,
                              ServiceCallback cb) {
    if (!IsPathWord(table)) {
        // The refusal also travels through the worker, so the callback runs from DeliverResults as
        // usual and never inside this call.
        worker_.Post([cb] {
            return [cb] {
                if (cb) cb(Failure("404", "no such table"));
            };
        });
        return;
    }
    SendWithSession("POST", "/v1/tables/" + table, nlohmann::json{{"columns", columns}},
                    std::move(cb));
}

void BackendClient::UpdateRow(const std::string& table, const std::string& rowId,
                              const nlohmann::json& columns, std::optional<int64_t> version,
                              ServiceCallback cb) {
    // Both words become path segments, so either one could otherwise redirect the request: a row
    // id such as "5/x" is refused.
    if (!IsPathWord(table) || !IsPathWord(rowId)) {
        worker_.Post([cb] {
            return [cb] {
                if (cb) cb(Failure("404", "no such row"));
            };
        });
        return;
    }
    nlohmann::json body = {{"columns", columns}};
    // Sent only when the caller names one; without it the body holds just the columns.
    if (version) body["version"] = *version;
    SendWithSession("PUT", "/v1/tables/" + table + "/" + rowId, std::move(body), std::move(cb));
}

void BackendClient::ReadRows(const std::string& table, ServiceCallback cb) {
    if (!IsPathWord(table)) {
        worker_.Post([cb] {
            return [cb] {
                if (cb) cb(Failure("404", "no such table"));
            };
        });
        return;
    }
    SendWithSession("GET", "/v1/tables/" + table, std::nullopt, std::move(cb));
}

void BackendClient::PutPushToken(const std::string& token, ServiceCallback cb) {
    SendWithSession("PUT", "/v1/push", nlohmann::json{{"token", token}}, std::move(cb));
}

void BackendClient::Leaving(ServiceCallback cb) {
    SendWithSession("POST", "/v1/leaving", std::nullopt, std::move(cb));
}

void BackendClient::DeletePushToken(ServiceCallback cb) {
    SendWithSession("DELETE", "/v1/push", std::nullopt, std::move(cb));
}

void BackendClient::SendAnalytics(const nlohmann::json& events, ServiceCallback cb) {
    SendWithSession("POST", "/v1/analytics", nlohmann::json{{"events", events}}, std::move(cb));
}

void BackendClient::UnlockAchievement(const std::string& id, ServiceCallback cb) {
    if (!IsPathWord(id)) return;
    SendWithSession("POST", "/v1/achievements/" + id, std::nullopt, std::move(cb));
}

void BackendClient::Achievements(ServiceCallback cb) {
    SendWithSession("GET", "/v1/achievements", std::nullopt, std::move(cb));
}

void BackendClient::SubmitScore(const std::string& leaderboard, int64_t score, ServiceCallback cb) {
    if (!IsPathWord(leaderboard)) return;
    SendWithSession("POST", "/v1/leaderboards/" + leaderboard + "/scores",
                    nlohmann::json{{"score", score}}, std::move(cb));
}

void BackendClient::Leaderboard(const std::string& leaderboard, int top, ServiceCallback cb) {
    if (!IsPathWord(leaderboard)) return;
    // Only the name needs checking: top is an int, so its text cannot add another path segment or
    // parameter. A top of 10 ends the path in "?top=10".
    SendWithSession("GET", "/v1/leaderboards/" + leaderboard + "?top=" + std::to_string(top),
                    std::nullopt, std::move(cb));
}

}  // namespace engine
