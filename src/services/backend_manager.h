#pragma once
// Connects the game to the game services (sign-in, achievements, leaderboard) and the game
// backend (federation login, tables, server time), switches analytics on, watches the network,
// and pays the rest reward once per run after the first successful sign-in.
//
// Online answers arrive in the frame loop (the backend client delivers them from this
// manager's frame step), so every change they make to the game happens between frames.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/component.h"

namespace engine {
class Application;
class BackendClient;
class Object;
class SaveStore;
struct ServiceResult;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class CharacterData;
class Evol;

class BackEndManager : public engine::Component {
public:
    static BackEndManager* instance;
    static constexpr const char* kProvider = "pixling-desktop";

    Evol* evolDB = nullptr;
    CharacterData* cData = nullptr;
    BigIntegerVariable* pixel = nullptr;
    engine::Object* mainCanvas = nullptr;
    engine::SaveStore* store = nullptr;
    engine::Application* application = nullptr;
    engine::BackendClient* backend = nullptr;

    // The network is away: the manager checks each frame for its return.
    bool WaitingForInternet = true;
    bool isFirst = true;
    bool nowGiveReward = false;
    bool rewardGiven = false;
    // How long the backend had not heard from the player at this run's first login; the time
    // away paid is never more. Nothing when the backend never heard from the player.
    std::optional<int64_t> serverAwaySeconds;
    // Runs when the network comes back (the ads initialise again).
    std::function<void()> initAds;

    void InitGameServices();
    void SignIn();
    void LoginToBackend();
    // The identity token, or empty (and a sign-in is started) when the player is not signed in.
    std::string GetToken();
    void UpdateEmail();
    // Asks the backend to register (true) or remove (false) this device for push messages.
    // Nothing is sent while not signed in; the answer only reaches the debug log.
    void RegisterPush(bool on);
    void ShowLeaderboard();
    void ShowAchievement();

    // The federation login has given the backend session.
    bool LoggedIn() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void InitAnalytics();
    void GiveRestReward();
    void PayRestReward(const engine::ServiceResult& answer);
    void WaitForInternet();
    void CheckInternet();
    void InitBackend(bool thenSignIn);
    void SendAnalytics();
    bool Reachable() const;
    void KeepServerAway(const nlohmann::json& login);

    bool sendingAnalytics = false;
    double analyticsRetryAt = 0;  // real time of the next try after a failed send
    bool awayHeard = false;       // the first login's time away is kept
    // "lastExit" as the run found it: the time away is measured from there, however late the
    // sign-in comes (the automatic saves of this run rewrite the key). None: never left.
    std::optional<int64_t> lastExitAtStart;
};

}  // namespace pixling
