#pragma once
// The game backend as the game reaches it: pixling-backend over HTTP and JSON. Every request
// runs on a worker thread; its callback runs inside the frame loop, from DeliverResults, which
// the scene calls once a frame. Network reachability is the backend's health answer, probed
// every few seconds by WatchNetwork and updated by every request; "--offline" makes the client
// send nothing at all.
//
// The session token from the federation login is kept by the client and sent with every table,
// push, analytics and game-services call; when it has expired the client signs the device in
// again once and repeats the call. No token or secret is ever logged.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/service_worker.h"

namespace engine {

class Settings;

struct ServiceResult {
    bool success = false;
    int status = 0;          // HTTP status; 0 when no answer came
    std::string statusCode;  // the answer's "statusCode", else the HTTP status as text
    std::string message;
    nlohmann::json json;  // the answer's body (null when there was none)
};
using ServiceCallback = std::function<void(const ServiceResult&)>;

class BackendClient {
public:
    struct Options {
        std::string url;  // "http://127.0.0.1:8787"; empty: no backend
        bool offline = false;
        int connectTimeoutMs = 1500;
        int readTimeoutMs = 5000;
        std::string caFile;  // certificate authority for an HTTPS backend of one's own
        double probeSeconds = 2;
    };
    // backend_url, backend_timeout_ms, backend_ca_file; offline as given.
    static Options OptionsFrom(const Settings& settings, bool offline);

    explicit BackendClient(Options options);
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // The process's client (it outlives scene reloads, as a platform service does); nullptr
    // until Install. Install keeps the running client when the options are the same.
    static BackendClient* Shared();
    static BackendClient& Install(const Options& options);
    static void UninstallForTests();

    const Options& GetOptions() const { return options_; }
    // A backend address is set and the game is not offline.
    bool Configured() const { return connection_ != nullptr; }

    // Asks the backend for its health; success marks the client initialised.
    void Initialize(ServiceCallback done);
    bool IsInitialized() const { return initialized_; }
    bool Reachable() const { return !options_.offline && reachable_; }
    bool HasSession() const { return hasSession_; }

    // Main thread, once a frame: delivers finished requests and probes the network when due.
    void DeliverResults();
    void WatchNetwork(double nowSeconds);

    // Sign-in. The identity token comes from the game services.
    void DeviceSignIn(const std::string& deviceId, const std::string& secret, ServiceCallback cb);
    void FederationLogin(const std::string& identityToken, const std::string& federation,
                         const std::string& provider, ServiceCallback cb);
    void UpdateEmail(const std::string& identityToken, const std::string& federation,
                     const std::string& email, ServiceCallback cb);
    void SignOut(ServiceCallback cb);
    // The device account and provider label with which an expired session is renewed.
    void SetDeviceCredentials(std::string deviceId, std::string secret, std::string provider);

    // Answers with the text field "utcTime".
    void ServerTime(ServiceCallback cb);
    // Tells the backend the game is closing, so its measure of the time away starts now.
    void Leaving(ServiceCallback cb);

    // The player's tables: insert answers with the row id text in "inDate"; update may name
    // the version it read (412 when the row changed since); rows come in the tagged form.
    void InsertRow(const std::string& table, const nlohmann::json& columns, ServiceCallback cb);
    void UpdateRow(const std::string& table, const std::string& rowId,
                   const nlohmann::json& columns, std::optional<int64_t> version,
                   ServiceCallback cb);
    void ReadRows(const std::string& table, ServiceCallback cb);

    void PutPushToken(const std::string& token, ServiceCallback cb);
    void DeletePushToken(ServiceCallback cb);
    void SendAnalytics(const nlohmann::json& events, ServiceCallback cb);
    void UnlockAchievement(const std::string& id, ServiceCallback cb);
    void Achievements(ServiceCallback cb);
    void SubmitScore(const std::string& leaderboard, int64_t score, ServiceCallback cb);
    void Leaderboard(const std::string& leaderboard, int top, ServiceCallback cb);

    // Tests: block until every request has run (their callbacks still wait for
    // DeliverResults).
    void WaitIdle() const { worker_.WaitIdle(); }

private:
    struct Connection;
    ServiceResult Exchange(const std::string& method, const std::string& path,
                           const std::string& bearer, const nlohmann::json* body);
    ServiceResult SessionExchange(const std::string& method, const std::string& path,
                                  const nlohmann::json* body);
    void Send(std::string method, std::string path, std::string bearer,
              std::optional<nlohmann::json> body, ServiceCallback cb);
    void SendWithSession(std::string method, std::string path, std::optional<nlohmann::json> body,
                         ServiceCallback cb);
    bool KeepSession(const ServiceResult& result);

    Options options_;
    std::atomic<bool> reachable_{false};
    std::atomic<bool> hasSession_{false};
    bool initialized_ = false;
    bool probing_ = false;
    double lastProbe_ = -1e9;
    // Worker thread only.
    std::unique_ptr<Connection> connection_;
    std::string session_;
    std::string deviceId_;
    std::string secret_;
    std::string provider_;
    ServiceWorker worker_;  // last: its thread stops before the members above go
};

}  // namespace engine
