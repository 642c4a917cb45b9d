#include "services/backend_manager.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "economy/game_clock.h"
#include "economy/particle_controller.h"
#include "numbers/value_assets.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/services/analytics.h"
#include "platform/services/backend_client.h"
#include "platform/services/game_services.h"
#include "platform/store/save_store.h"
#include "platform/video/picture.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "progression/gotcha_popup.h"
#include "services/rest_reward.h"

namespace pixling {

BackEndManager* BackEndManager::instance = nullptr;

namespace {

// Upper limit of events in one request: 250 waiting events go out as 100, 100 and 50.
constexpr size_t kAnalyticsBatch = 100;
// After a failed send the events wait this long (real seconds) before the next try.
constexpr double kAnalyticsRetrySeconds = 30;
// Save key of the game clock value at the last exit, the start of the rest that PayRestReward
// measures.
constexpr const char* kLastExitKey = "lastExit";

}  // namespace

namespace {

// Answers may arrive after the scene that asked for them is gone (a restart, the end of the
// program); they then find the manager expired and do nothing.
std::shared_ptr<BackEndManager*>& LifeSlot() {
    static std::shared_ptr<BackEndManager*> life;
    return life;
}

// Wraps a callback so that it runs only while the manager that was current at wrapping time is
// still alive. A new manager puts a new pointer in the slot, so answers meant for the old one do
// not reach it. With an empty slot the callback never runs, so OnCreate must fill it first. The
// wrapper is not mutable, so `f` must be callable as const.
template <class F>
auto Guarded(F f) {
    return [weak = std::weak_ptr<BackEndManager*>(LifeSlot()), f = std::move(f)](auto&&... args) {
        if (auto alive = weak.lock()) f(std::forward<decltype(args)>(args)...);
    };
}
}  // namespace

void BackEndManager::OnCreate() {
    instance = this;
    LifeSlot() = std::make_shared<BackEndManager*>(this);
    if (application) application->SetNeverSleep(true);
    if (backend && !backend->IsInitialized()) InitBackend(false);
    // Events made offline wait beside the save, so closing the game does not lose them.
    if (store) engine::Analytics::Shared().KeepIn(engine::Analytics::OutboxFileFor(store->File()));
    if (store && store->HasKey(kLastExitKey))
        lastExitAtStart = store->Load<int32_t>(kLastExitKey, 0);
}

void BackEndManager::OnDestroy() {
    if (store) engine::Analytics::Shared().StopKeeping();
    // If a newer manager has already taken over, its instance and life pointer must stay; clearing
    // them here would silence its callbacks.
    if (instance == this) {
        instance = nullptr;
        LifeSlot().reset();
    }
}

bool BackEndManager::Reachable() const {
    return backend && backend->Reachable();
}

bool BackEndManager::LoggedIn() const {
    return backend && backend->HasSession();
}

// `thenSignIn` is false at creation, because OnStart signs in by itself, and true when the backend
// could only be started after the network came back.
void BackEndManager::InitBackend(bool thenSignIn) {
    if (!backend) return;
    backend->Initialize(Guarded([this, thenSignIn](const engine::ServiceResult& r) {
        if (!r.success) {
            engine::Log::Debug("failed backend init");
            return;
        }
        // The schema is for the log only; an answer that is not a JSON object is shown as schema
        // 0.
        engine::Log::Debug("backend initialised (schema " +
                           std::to_string(r.json.is_object() ? r.json.value("schema", 0) : 0) +
                           ")");
        if (!thenSignIn) return;
        InitGameServices();
        if (!engine::GameServices::IsSignedIn()) SignIn();
    }));
}

void BackEndManager::OnStart() {
    if (!engine::GameServices::IsSignedIn()) {
        InitGameServices();
        SignIn();
    }
    if (!Reachable()) {
        WaitForInternet();
    } else {
        WaitingForInternet = false;
    }
}

// Starts from the current configuration and changes only the fields set here, so the rest keep
// their values. The configuration has to be handed over before Activate. Analytics is switched on
// here too, so it follows each set-up of the game services.
void BackEndManager::InitGameServices() {
    engine::GameServices::Configuration configuration = engine::GameServices::GetConfiguration();
    configuration.requestServerAuthCode = true;
    configuration.forceRefresh = false;
    configuration.requestEmail = true;
    configuration.requestIdToken = true;
    configuration.provider = kProvider;
    engine::GameServices::Initialize(configuration, backend);
    engine::GameServices::Activate();
    // The event log is always there, so the dependency check answers at once.
    if (engine::Analytics::Shared().IsAvailable()) {
        InitAnalytics();
    } else {
        engine::Log::Error("analytics: dependencies unavailable");
    }
}

void BackEndManager::InitAnalytics() {
    engine::Analytics::Shared().SetCollectionEnabled(true);
    engine::Log::Debug("analytics ready");
}

void BackEndManager::SignIn() {
    if (engine::GameServices::IsSignedIn()) return;
    engine::GameServices::Authenticate(Guarded([this](bool success) {
        if (!success) {
            engine::Log::Debug("failed");
            return;
        }
        // Only the first successful sign-in of this manager asks for the rest reward; later ones
        // just log in to the backend again. The payout waits for OnLateFrame.
        if (isFirst) nowGiveReward = true;
        isFirst = false;
        LoginToBackend();
    }));
}

// An empty result means there is no token yet. As a side effect, a sign-in has then been started,
// whose success leads to LoginToBackend.
std::string BackEndManager::GetToken() {
    if (engine::GameServices::IsSignedIn()) return engine::GameServices::IdentityToken();
    engine::Log::Debug("접속 안 됨");
    SignIn();
    return {};
}

void BackEndManager::LoginToBackend() {
    if (!backend) return;
    const std::string token = GetToken();
    backend->FederationLogin(token, engine::GameServices::kFederation, kProvider,
                             Guarded([this](const engine::ServiceResult& r) {
                                 if (r.success) {
                                     KeepServerAway(r.json);
                                     // "200" is a returning player: the backend knows the account
                                     // and gives its session just as for a new one.
                                     if (r.statusCode == "200") engine::Log::Debug("이미 가입됨");
                                     engine::Log::Debug("동기방식 로긴 성공");
                                     UpdateEmail();
                                 } else if (r.statusCode == "406") {
                                     engine::Log::Debug("차단됨");
                                 } else {
                                     engine::Log::Debug(r.message + "공통에러");
                                 }
                             }));
}

void BackEndManager::KeepServerAway(const nlohmann::json& login) {
    if (awayHeard) return;  // later logins (a renewed session) are not the return from away
    awayHeard = true;
    const auto away = login.is_object() ? login.find("awaySeconds") : login.end();
    if (away != login.end() && away->is_number_integer() && away->get<int64_t>() >= 0) {
        serverAwaySeconds = away->get<int64_t>();
    }
}

void BackEndManager::OnApplicationQuit() {
    // The backend's measure of the time away starts when the game closes; the wait is bounded
    // by the client's time-outs.
    if (!backend || !LoggedIn() || !Reachable()) return;
    backend->Leaving({});
    backend->WaitIdle();
}

void BackEndManager::UpdateEmail() {
    const std::string email = engine::GameServices::Email();
    // A device account has no address of its own; only one the player set is stored.
    if (!backend || email.empty()) return;
    // The answer is only logged and uses no member, so this callback needs no Guarded.
    backend->UpdateEmail(GetToken(), engine::GameServices::kFederation, email,
                         [](const engine::ServiceResult& r) {
                             if (r.success) {
                                 engine::Log::Debug("이메일 저장 완료");
                             } else if (r.statusCode == "404") {
                                 engine::Log::Debug("federationId not found");
                             }
                         });
}

void BackEndManager::RegisterPush(bool on) {
    // The choice is kept in the save either way; a player not signed in has nothing to register
    // with.
    if (!backend || !LoggedIn()) return;
    auto done = [on](const engine::ServiceResult& r) {
        if (!r.success) {
            engine::Log::Debug(std::string(on ? "push registration" : "push removal") +
                               " failed (" + r.statusCode + ")");
        }
    };
    if (!on) return backend->DeletePushToken(done);
    // The device account's id names this device; it is never written to the log.
    const std::string token = engine::GameServices::DeviceId();
    if (token.empty()) return;
    backend->PutPushToken(token, done);
}

void BackEndManager::ShowLeaderboard() {
    if (!engine::GameServices::IsSignedIn()) SignIn();
    engine::GameServices::ShowLeaderboardUI("leaderboard_wave");
}

void BackEndManager::ShowAchievement() {
    if (!engine::GameServices::IsSignedIn()) SignIn();
    engine::GameServices::ShowAchievementsUI();
}

void BackEndManager::OnFrame() {
    if (!backend) return;
    backend->DeliverResults();
    // Unscaled time keeps the network watch independent of the game's speed.
    backend->WatchNetwork(GetTime().unscaledTime);
    if (WaitingForInternet) CheckInternet();
    SendAnalytics();
}

void BackEndManager::OnLateFrame() {
    // Notices a connection lost during play. The flag keeps this to one log line per outage, and
    // CheckInternet clears it once the network is back.
    if (!WaitingForInternet && !Reachable()) WaitForInternet();
    if (!rewardGiven && nowGiveReward) {
        GiveRestReward();
        nowGiveReward = false;
        // Marks the reward as asked for, not as paid: a request that fails or is skipped is not
        // repeated by this manager.
        rewardGiven = true;
    }
}

void BackEndManager::WaitForInternet() {
    engine::Log::Debug("network unreachable: waiting for it");
    WaitingForInternet = true;
}

void BackEndManager::CheckInternet() {
    if (!Reachable()) return;
    WaitingForInternet = false;
    engine::Log::Debug("network reachable");
    if (initAds) initAds();
    if (backend && !backend->IsInitialized()) {
        InitBackend(true);
    } else if (!engine::GameServices::IsSignedIn()) {
        // The backend was found before the sign-in could reach it (asked for while it was
        // away): it is tried again now that it answers.
        SignIn();
    }
}

// Sends the oldest step of a simple loop: one batch in flight at a time, the next on a later
// frame. Without a session or a network the events just stay in the outbox.
void BackEndManager::SendAnalytics() {
    engine::Analytics& analytics = engine::Analytics::Shared();
    if (sendingAnalytics || !LoggedIn() || !Reachable() || analytics.UnsentCount() == 0 ||
        GetTime().unscaledTime < analyticsRetryAt) {
        return;
    }
    nlohmann::json events = nlohmann::json::array();
    // The ids are kept beside the JSON so that the answer marks exactly this batch; events logged
    // in the meantime stay unsent.
    std::vector<std::string> ids;
    for (const engine::AnalyticsEvent& e : analytics.Unsent(kAnalyticsBatch)) {
        nlohmann::json parameters = nlohmann::json::object();
        for (const auto& [key, value] : e.parameters) parameters[key] = value;
        events.push_back(
            {{"id", e.id}, {"name", e.name}, {"time", e.unixTime}, {"parameters", parameters}});
        ids.push_back(e.id);
    }
    // Set before the call, so an answer that arrived during it would still leave the flag cleared.
    sendingAnalytics = true;
    backend->SendAnalytics(
        events, Guarded([this, ids = std::move(ids)](const engine::ServiceResult& r) {
            sendingAnalytics = false;
            // Only what the backend stored leaves the outbox; the rest is sent again later
            // (the ids let the backend drop an event it already has).
            if (r.success) {
                engine::Analytics::Shared().MarkSent(ids);
            } else if (r.status == 400) {
                // Refused as malformed: sending them again would never succeed.
                engine::Log::Error("analytics: the backend refused " + std::to_string(ids.size()) +
                                   " events as malformed (" + r.message + "); they are dropped");
                engine::Analytics::Shared().MarkSent(ids);
            } else {
                // A failure at 100 seconds of unscaled time blocks the next try until 130. Success
                // sets no such wait, so a remaining backlog continues without delay.
                analyticsRetryAt = GetTime().unscaledTime + kAnalyticsRetrySeconds;
                engine::Log::Debug("analytics: the backend did not take " +
                                   std::to_string(ids.size()) + " events (" + r.statusCode +
                                   "); they wait for the next try");
            }
        }));
}

void BackEndManager::GiveRestReward() {
    if (!lastExitAtStart || !backend || !backend->IsInitialized()) return;
    backend->ServerTime(Guarded([this](const engine::ServiceResult& r) { PayRestReward(r); }));
}

void BackEndManager::PayRestReward(const engine::ServiceResult& answer) {
    try {
        const int64_t lastExit = *lastExitAtStart;
        const auto utcText = answer.success && answer.json.is_object()
                                 ? answer.json.find("utcTime")
                                 : nlohmann::json::const_iterator();
        if (!answer.success || !answer.json.is_object() || utcText == answer.json.end() ||
            !utcText->is_string()) {
            throw std::runtime_error("no server time");
        }
        const auto utc = ParseUtcTime(utcText->get<std::string>());
        if (!utc) throw std::runtime_error("unreadable server time");
        // Into the game clock, which counts local seconds from 2019-01-01.
        const int64_t serverClock =
            *utc + GetScene().GetClock().LocalOffsetSeconds() - kClockEpochLocalSeconds;
        if (!cData || !evolDB || !pixel || cData->Id() == 0) return;
        const auto& row = evolDB->dataArray.at(static_cast<size_t>(cData->Id()));
        // The smaller of the game's own measure and the backend's, so no local clock (set back
        // before quitting, or hours played offline) makes the time away longer than it was.
        const int64_t awayFrom =
            serverAwaySeconds ? std::max(lastExit, serverClock - *serverAwaySeconds) : lastExit;
        const auto reward = ComputeRestReward(serverClock, awayFrom, cData->Id(), row->Need());
        if (!reward) return;
        pixel->SetValue(pixel->Value() + reward->reward);
        if (ParticleController::instance) ParticleController::instance->ShowChange();
        if (!mainCanvas) return;
        const std::string amount = reward->reward.ToShortString();
        GotchaPopup* popup = GotchaPopup::Open(*mainCanvas);
        popup->SetInfo(TextManager::Translate("RestRewardTitle"), reward->rank,
                       engine::FindSprite(GetScene().GetContent(),
                                          "Icon/exchange" + std::to_string(reward->iconSuffix)),
                       "+" + amount,
                       FormatText(TextManager::Translate("RestRewardExpl"), {amount}));
        engine::Log::Debug("rest reward: " + std::to_string(reward->hours) + " hours, " + amount);
    } catch (const std::exception&) {
        engine::Log::Debug("can't get time");
    }
}

}  // namespace pixling
