#pragma once
// The bot that plays the battle by itself and keeps the run's figures.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "scenes/bot/bot_menus.h"
#include "scenes/bot/bot_progression.h"
#include "scenes/bot/bot_shopper.h"
#include "scenes/bot/progress_report.h"

namespace engine {
class Application;
class Object;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class CharacterController;
class CharacterData;
class EnemyController;
class EnemyHolder;
class Evol;
class GotchaPopup;
struct BattleStats;

// Plays a new player's game: makes the first drag the tutorial shows, reads and closes every
// popup, gathers the rain until the battle button unlocks, then starts battles with it, aims at
// the lowest enemy and shoots, sometimes taps to stop, rests between battles, buys upgrades as a
// greedy player would in the lists that are unlocked, uses its skills in battle, identifies its
// relics and visits the menu screens; counts waves, bosses, evolutions and every feature used
// into CurrentBattleStats(), and the crystals earned and spent by source into the report.
class BotPlayer : public engine::Component {
public:
    CharacterController* character = nullptr;
    EnemyHolder* holder = nullptr;
    CharacterData* cData = nullptr;
    BigIntegerVariable* pixel = nullptr;
    BigIntegerVariable* coins = nullptr;
    BigIntegerVariable* crystal = nullptr;
    Evol* evol = nullptr;                // the next evolution's need, for the report
    engine::Application* app = nullptr;  // quits a run whose game time stopped
    BotShopper shop;                     // buys through the upgrade lists
    BotProgression progression;          // uses the skills, identifies the relics
    BotMenus menus;                      // hunt, collection, looks, exchange, achievements

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Observe();
    void Aim();
    bool FirstDrag();
    GotchaPopup* ShowingPopup();
    bool WatchAd(BattleStats& stats);
    void ClosePopup(GotchaPopup& popup, BattleStats& stats);
    // Records what the crystals changed by since the last call, as earned or spent by `source`.
    void Account(const char* source);
    void Buy();
    void WatchForStall();
    bool BattlesUnlocked() const;
    void Record();
    void RecordAffordable();
    void RecordFeatures();
    void PayRestReward();
    BigInteger NextEvolutionNeed() const;
    BigInteger DamageThisFrame();

    // Battles run this long before the bot retreats to gather the rain, which falls only
    // between battles.
    static constexpr float kBattleSeconds = 150;
    static constexpr float kRestSeconds = 45;

    int aimFrames = -1;  // frames left in the current drag
    int dragFrames = 6;
    engine::Vec2 dragFrom;
    engine::Vec2 dragTo;
    float nextShotIn = 1;
    float restartIn = 1;
    float battleFor = 0;
    bool retreated = false;
    bool wasFighting = false;
    float buyIn = 1;
    bool shopping = false;
    float popupFor = 0;
    static constexpr int kStallFrames = 36000;
    double lastGameTime = -1;
    int stalledFrames = 0;
    int64_t lastMinute = -1;
    int affordable = -1;  // whether anything in the lists was affordable last frame
    int64_t lastTicks = 0;
    int32_t lastWave = 0;
    int32_t lastId = 0;
    bool wasAlive = false;
    bool wasBoss = false;
    ProgressRecorder recorder;
    double restPaidAt = 0;
    double awaySeconds = 0;
    bool bossTry = false;  // a boss battle is under way
    BigInteger lastCrystals;
    bool crystalsSeen = false;
    bool shotOnce = false;
    engine::Object* adView = nullptr;
    int64_t nextAdViewSearch = 0;  // frame count
    static constexpr size_t kFeatures = 7;
    int64_t featuresSeen[kFeatures] = {};
    std::vector<std::pair<const EnemyController*, BigInteger>> damageSeen;
};

}  // namespace pixling
