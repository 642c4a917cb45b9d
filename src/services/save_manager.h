#pragma once
// Writes the game's progress to the save store at the moments the game
// chooses (purchases, wave ends, relic and character changes, the exit
// prompt); never on a timer. Only the groups the battle needs so far are here.
//
// Set the references while building the scene; the manager registers itself
// in `instance` when created. A missing reference skips its keys.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Label;
class Object;
class SaveStore;
}  // namespace engine

namespace pixling {

class AbilitySheet;
class BigIntegerVariable;
class CharacterData;
class Evol;
class IntegerList;
class IntegerVariable;
class RelicSheet;
class SkillSheet;

// The relic slots as the save sees them: which slots hold an unidentified relic, the start of
// the identification in progress, and putting relics back at start. The relic keeper is one.
class RelicSlots {
public:
    virtual ~RelicSlots() = default;
    virtual std::vector<int32_t> OccupiedSlots() const = 0;
    // The identifier relic's start second, or SaveManager::kNoCookStarted when it holds none.
    virtual int32_t IdentifierCookStarted() const = 0;
    virtual bool InstantiateUR(int index) = 0;
    virtual void InstantiateUROnIdentifier(int32_t loadedCookStarted) = 0;
};

class SaveManager : public engine::Component {
public:
    static SaveManager* instance;

    engine::SaveStore* store = nullptr;
    CharacterData* characterData = nullptr;
    Evol* evolSheet = nullptr;
    IntegerList* collected = nullptr;
    RelicSheet* relicSheet = nullptr;
    BigIntegerVariable* pixel = nullptr;
    BigIntegerVariable* whitePixel = nullptr;
    BigIntegerVariable* crystal = nullptr;
    AbilitySheet* abilitySheet = nullptr;
    SkillSheet* skillSheet = nullptr;
    // The field objects' rows live with the battle, which lends their save and their load
    // (the load then shows the owned objects).
    std::function<void()> saveObjects;
    std::function<void()> loadObjects;
    // Relic identification: the identifier's LastCookStarted, and the slots with the identifier.
    IntegerVariable* lastCooked = nullptr;
    RelicSlots* keeper = nullptr;
    // The one-line message box, hidden when idle.
    engine::Object* messagePopup = nullptr;
    engine::Label* messageText = nullptr;

    static constexpr float kMessageSeconds = 2;
    static constexpr int32_t kNoCookStarted = -10;

    // "characterData", "opened" (claimed evolution rewards) and "collected".
    void SaveCharacter();
    // "relicSheet" (the level of every relic row), "lastCooked", "unidentifiedRelics" (the
    // indices of the slots holding a relic, ascending) and "cookStarted" (the identifier
    // relic's start, or -10 when it holds none).
    void SaveRelics();
    // "pixel", "whitePixel", "crystal".
    void SaveResources();
    // "abilitySheet": the level of every ability row (after an ability purchase).
    void SaveRealAbilities();
    // "skillLevel", "skillLastUsed", "skillLastEnded", "skillIsOn".
    void SaveSkills();
    // "objectInfoSheet", then "objectLevel", "objectLastUsed", "objectLastEnded", "objectIsOn".
    void SaveObjects();
    // What the exit prompt writes before the program may quit.
    void SaveOnExit();

    // Restores what the groups above wrote; missing keys keep the values the content gives.
    void LoadCharacter();
    void LoadRelics();
    void LoadResources();
    // The ability and skill levels and the field objects; shows the owned objects.
    void LoadAbilities();

    // Shows the text of `key` in the message box for two seconds of real time; a newer message
    // gets its own full two seconds.
    void ShowMessage(const std::string& key);

protected:
    void OnCreate() override;
    // Restores the stored state before any other part of the scene takes its first frame.
    void OnEnable() override;
    void OnDestroy() override;

private:
    void LoadAll();
    void SaveRelicSlots();
    void SaveSkillTimes();

    bool loaded = false;
    uint64_t messageSerial = 0;
};

}  // namespace pixling
