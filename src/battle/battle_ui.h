#pragma once
// The boss hunt: the silhouette of a character line the player has not reached yet (the boss
// key), a hunt button that brings the current boss onto the field on demand, the hunt's time
// bar, and a reset that draws another line for 200 crystals. The key only chooses the
// silhouette; the boss fought is the current boss row.

#include <functional>
#include <string>

#include "platform/core/component.h"

namespace engine {
class Button;
class Image;
class Label;
class Object;
class SaveStore;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class BossController;
class BossSheet;
class EnemyHolder;
class Evol;
class IntegerList;
class IntegerVariable;

class BattleUI : public engine::Component {
public:
    static constexpr const char* kBossKey = "bossKey";
    static constexpr int kResetCost = 200;
    // A reset needs more than this many forms left to collect.
    static constexpr int kResettableAbove = 7;
    static constexpr float kIdleAfterTimeOut = 1;

    Evol* evolDB = nullptr;
    EnemyHolder* bossGenerator = nullptr;
    engine::Button* huntButton = nullptr;
    engine::Image* fillBar = nullptr;
    engine::Image* silhouette = nullptr;
    IntegerList* VisualCollected = nullptr;
    BigIntegerVariable* bossKey = nullptr;
    BossSheet* bossDB = nullptr;
    IntegerVariable* bossLevel = nullptr;
    BigIntegerVariable* Crystal = nullptr;
    engine::Button* resetButton = nullptr;
    engine::Label* huntButtonText = nullptr;
    engine::SaveStore* store = nullptr;
    // Shown while a hunt runs (the time bar's strip over the field); may be null.
    engine::Object* huntStrip = nullptr;
    // Leaves the page when the hunt starts, so the field can be seen.
    std::function<void()> leavePage;
    float timer = 0;
    BossController* boss = nullptr;

    bool IsResettable() const;
    bool Hunting() const { return hunting; }
    // What the panel does each time it is shown.
    void Show();
    void Hunt();
    void ResetButtonClick();
    void SetNewBossKey();
    // "Character/char<key + 1>-1", whose second picture is the silhouette.
    std::string SilhouettePath() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    int32_t Key() const;
    float TimeLimit() const;
    void ShowSilhouette();
    bool HasOtherCandidate() const;
    void BackToIdle();

    bool hunting = false;
};

}  // namespace pixling
