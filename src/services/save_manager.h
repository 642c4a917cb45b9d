#pragma once
// Keeps the player's whole progress in the save store: gathers it from the shared value assets,
// the data sheets and a few managers, writes it under fixed keys at the moments the game chooses
// (purchases, wave ends, relic and character changes, losing focus, the exit prompt, the end of
// the program, and every 30 s of play so that a crash loses little), and puts every stored value
// back when it becomes active, before any other part of the scene runs its first frame.
//
// Set the references while building the scene; the manager registers itself in `instance` when
// created. A missing reference skips its keys. Lists are positional: entry i belongs to row i of
// its sheet; when a stored list and its sheet differ in length (a content update), the common
// prefix is applied and the rest keeps its design values.
//
// Field objects and relic slots are reached through small interfaces (ObjectSaves, RelicSlots).
// Until a scene has them, their keys are kept as they were read and written back unchanged, so
// nothing stored is lost.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "numbers/game_events.h"
#include "platform/core/component.h"
#include "progression/relic_slots.h"

namespace engine {
class BackendClient;
class Label;
class Object;
class SaveStore;
class WallClock;
}  // namespace engine

namespace pixling {

class AbilitySheet;
class AchieveSheet;
class BigIntegerVariable;
class CharacterData;
class Evol;
class IntegerList;
class IntegerVariable;
class RelicSheet;
class SkillSheet;
class Timer;
class TimeManager;
class TutorialSheet;
struct CloudChoice;
struct CloudCopy;
struct CloudRowId;

// The field objects' rows ("objectInfoSheet", "objectLevel", ...), kept by the battle.
class ObjectSaves {
public:
    virtual ~ObjectSaves() = default;
    // "objectInfoSheet", then "objectLevel", "objectLastUsed", "objectLastEnded", "objectIsOn".
    virtual void SaveObjects(engine::SaveStore& store) = 0;
    // "objectLastUsed", "objectLastEnded", "objectIsOn" (what changes by itself while playing).
    virtual void SaveObjectTimes(engine::SaveStore& store) = 0;
    // Restores the sheet and the four lists; false when "objectInfoSheet" is missing.
    virtual bool LoadObjects(const engine::SaveStore& store) = 0;
    // The current level of every object row, in row order (the cloud copy's "objectInfoSheet").
    virtual std::vector<int32_t> ObjectLevels() const { return {}; }
    virtual void SetObjectLevel(size_t row, int32_t level) {
        (void)row;
        (void)level;
    }
    // Takes every timing stamp ahead of `now` beyond the grace as now; true when one was.
    virtual bool BringStampsToNow(int32_t now) {
        (void)now;
        return false;
    }
};

class SaveManager : public engine::Component {
public:
    static SaveManager* instance;
    static constexpr int32_t kNoCook = RelicSlots::kNoCook;
    static constexpr int kGrantCrystals = 5000;
    static constexpr const char* kGrantKey = "ErrorReward1";
    // Seconds of play between two automatic saves of what changes by itself.
    static constexpr float kAutosaveSeconds = 30;

    engine::SaveStore* store = nullptr;
    engine::Object* mainCanvas = nullptr;  // parent of the grant popup
    // The one-line message box, hidden when idle.
    engine::Object* messagePopup = nullptr;
    engine::Label* messageText = nullptr;
    static constexpr float kMessageSeconds = 2;

    BigIntegerVariable* pixel = nullptr;
    BigIntegerVariable* whitePixel = nullptr;
    BigIntegerVariable* crystal = nullptr;
    AchieveSheet* achieveSheet = nullptr;
    std::vector<IntegerVariable*> achieveParams;
    TutorialSheet* tutorialSheet = nullptr;
    AbilitySheet* abilitySheet = nullptr;
    SkillSheet* skillSheet = nullptr;
    ObjectSaves* objects = nullptr;
    // ObjectManager.CheckActivation: after the objects are restored.
    std::function<void()> checkActivation;
    IntegerVariable* lastCooked = nullptr;
    RelicSheet* relicSheet = nullptr;
    RelicSlots* relicSlots = nullptr;
    IntegerVariable* currentWave = nullptr;
    IntegerVariable* bossLevel = nullptr;
    CharacterData* cData = nullptr;
    Evol* evol = nullptr;
    IntegerList* collected = nullptr;
    Timer* timer = nullptr;
    IntegerVariable* timeScale = nullptr;
    IntegerVariable* lastChanged = nullptr;
    IntegerVariable* lastBacked = nullptr;
    IntegerList* lastADShownTimes = nullptr;
    TimeManager* timeManager = nullptr;  // play time for "totalTimer"
    // The device clock, against which restored stamps are checked; none: they are taken as read.
    const engine::WallClock* clock = nullptr;

    // Shows the one-time crystal grant (the reward popup); none: the crystals come silently.
    std::function<void()> showGrant;
    // Runs once when a save first fails (read-only folder, full disk); saving keeps being tried.
    std::function<void()> saveFailed;

    void SaveResources();
    void SaveRealAchievements();
    void SaveTutorial();
    void SaveRealAbilities();
    void SaveSkills();
    void SaveObjects();
    void SaveRelics();
    void SaveEnem();
    void SaveCharacter();
    // What a purchase from `list` changed and what it cost, in one transaction.
    void SavePurchase(PurchaseList list);
    void SaveAll();
    // What changes by itself while the game runs: clock, currencies, character, relic slots,
    // counters, skill and object timings. Levels and sheets are written when they change.
    void SaveOnExit();

    void LoadAll();
    // Stamps of the restored state ahead of `now` beyond a small grace (a clock set back, an
    // edited save) are taken as now: skills, pets, the identification, ad cool-downs and a speed
    // boost count from the present instead of waiting out the rollback. Logged once per run.
    void BringStampsToNow(int32_t now);

    // Shows the text of `key` in the message box for two seconds of real time; a newer message
    // gets its own full two seconds.
    void ShowMessage(const std::string& key);
    // The same with a text already made (a sentence with the player's numbers in it), for
    // `seconds` of real time.
    void ShowText(const std::string& text, float seconds = kMessageSeconds);

    // The cloud copy in the backend's "item", "stage" and "character" rows
    // (save_manager_cloud.cpp).
    engine::BackendClient* backend = nullptr;  // none: the cloud is never usable
    std::string characterIndateString, itemIndateString, stageIndateString;
    bool needIndateUpdate = false;
    int numCallbacked = 0;
    // Shows both copies and asks: before a cloud load replaces the local save, and when a cloud
    // save finds rows another device wrote since this one read them. None: the load goes ahead
    // and the stale save is given up.
    std::function<void(const CloudChoice&)> askCloudChoice;
    // Starts again from the start-up scene (after a cloud load and its undo).
    std::function<void()> restart;
    static constexpr const char* kBeforeCloudLoadKey = "beforeCloudLoad";

    void CloudSave();
    void SaveCloudSilently();
    void CloudLoad();
    // Puts back the local save that the last cloud load replaced, and restarts.
    bool UndoCloudLoad();
    bool CanUndoCloudLoad() const;
    bool CloudDisabled() const;

    // Relic slots read from the store while no RelicSlots is connected; written back as read.
    const std::vector<int32_t>& KeptUnidentifiedRelics() const { return keptUnidentified; }
    int32_t KeptCookStarted() const { return keptCookStarted; }
    // True after a save has failed in this run (the warning was given once).
    bool SaveHasFailed() const { return failedOnce; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

private:
    // Keeps what the game's rules announce (save_manager_events.cpp).
    void Hear(const GameEvent& event);
    void SaveAchievements();
    void SaveAbilities();
    void SaveTime();
    void SaveTimeKeys();
    void SaveRelicSlots();
    void SaveSkillTimes();
    void SaveAchieveParams();
    void LoadTime();
    void LoadAchieve();
    void LoadResources();
    void LoadCharacter();
    void LoadEnem();
    void LoadAbilities();
    void LoadRelics();
    void GrantOnce();
    void InstantiatePopup();
    void ShowStep(const std::string& key);
    void ShowResult(const std::string& key);
    void ShutResponseMessage(engine::Object& target);
    void WriteIndates();
    void ShowMessageAfterRestart();
    void SendCloudRows(bool checkVersions);
    CloudCopy GatherCloudCopy() const;
    void ApplyCloudCopy(const CloudCopy& copy, const CloudRowId ids[3]);
    // Reads the three rows one after the other; `done` gets the copy, or why there is none
    // ("NoCloudData" when the item table is empty, "CloudUnable" otherwise).
    void ReadCloud(
        std::function<void(const std::string& failure, const CloudCopy&, const CloudRowId*)> done);
    void AskAboutConflict();
    // When the cloud copy of these rows was saved, as the player reads it.
    std::string CloudSavedText(const CloudRowId ids[3]);
    void SaveBeforeRestart(const std::string& messageKey);
    // Ends a group of saves: a failure is reported once.
    void Check(bool saved);

    bool futureStampsLogged = false;
    std::vector<int32_t> keptUnidentified;
    int32_t keptCookStarted = kNoCook;
    float sinceAutosave = 0;
    uint64_t messageSerial = 0;
    bool cloudBusy = false;     // a cloud load's reads are under way
    bool conflictSeen = false;  // this cloud save has already met a stale row
    int64_t cloudVersions[3] = {0, 0, 0};
    // Outlives nothing: online answers that arrive after the scene is gone find it expired.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    bool failedOnce = false;
    GameEvents::Subscription heard;
};

}  // namespace pixling
