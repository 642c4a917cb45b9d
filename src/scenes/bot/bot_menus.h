#pragma once
// How the bot uses the menu screens down the left edge, through the taps a player makes: now
// and then, between battles, it opens one screen with its tab (only a tab its tutorial has
// unlocked), goes down the list and taps what a player would: every collection reward, every
// achievement that can be claimed, the newest look collected, an exchange offer when crystals
// are plentiful, and the hunt when it is ready; then it closes the screen.

#include <cstdint>
#include <string>

namespace engine {
class Object;
class Scene;
class ScrollList;
}  // namespace engine

namespace pixling {

class BattleUI;
class BigIntegerVariable;
class ConnectedButton;
struct BattleStats;

class BotMenus {
public:
    // A screen is visited this often, one after the other.
    static constexpr float kVisitSeconds = 20;
    // Crystals kept back from the exchange, for finishing identifications.
    static constexpr int kExchangeReserve = 1500;

    BigIntegerVariable* crystal = nullptr;

    // Finds the menu in the scene (it is built after the battle).
    void Attach(engine::Scene& scene);
    // One step a frame; `mayStart` says whether a new visit may begin (no battle runs, nothing
    // else is open). Returns whether a visit is under way.
    bool Step(float seconds, bool mayStart, BattleStats& stats);
    // The feature the current or last visit served, for the crystal ledger.
    const char* Source() const { return kSources[screen]; }

private:
    enum Screen { hunt = 0, collection, looks, exchange, achievements, kScreens };
    static constexpr const char* kTabKeys[kScreens] = {
        "ButtonHunt", "ButtonCollection", "ButtonCharacter", "ButtonExchange", "ButtonAchievement"};
    static constexpr const char* kSources[kScreens] = {"hunt", "collection", "looks", "exchange",
                                                       "achievements"};

    ConnectedButton* Tab(int which) const;
    engine::ScrollList* List() const;
    void Close();
    // Acts on the bound cell of `row`; false while it is not bound yet.
    bool ActOn(int row, BattleStats& stats);
    bool Hunt(BattleStats& stats);
    int NewestLook() const;

    engine::Object* menu = nullptr;
    BattleUI* huntPanel = nullptr;
    float visitIn = kVisitSeconds;
    int screen = 0;
    bool open = false;
    int row = 0;
    int waitFrames = 0;
};

}  // namespace pixling
