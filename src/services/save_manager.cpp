/*
 * Moves the player's progress between the live assets, sheets and managers and a key-value store.
 * On first enable the groups are read in one go and time stamps lying ahead of the clock are
 * pulled back; later saves gather the same objects again. A group saver opens a batch, writes its
 * keys and hands the commit result to Check, which reports the first failure. Helpers without a
 * batch of their own rely on the caller for it and for a non-null store. SaveOnExit, driven by the
 * frame timer, focus loss and quitting, writes the part that changes while playing.
 */
#include "services/save_manager.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "economy/game_clock.h"
#include "economy/time_manager.h"
#include "numbers/ability_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/motion/tween.h"
#include "platform/store/save_store.h"
#include "platform/ui/label.h"
#include "presentation/text_manager.h"
#include "progression/achieve_sheet.h"
#include "progression/tutorial_sheet.h"
#include "services/sheet_rows.h"

namespace pixling {

SaveManager* SaveManager::instance = nullptr;

namespace {

using engine::SaveStore;

// The asset with its short text brought up to date, so the stored text matches the amount.
void SaveAsset(SaveStore& store, const char* key, BigIntegerVariable* asset) {
    if (!asset) return;
    asset->SValue();
    store.Save(key, *asset);
}

template <class T>
std::vector<T> LoadList(const SaveStore& store, const char* key) {
    // The empty list is the fallback when the key yields nothing, so a positional restore then
    // touches no row.
    return store.Load(key, std::vector<T>{});
}

// A stored number brought into the content's range [0, last]: a save from a newer content, a
// damaged or an edited one must not leave the game at a form or look it has no row for.
int32_t Clamped(const char* key, int32_t value, int32_t last) {
    // The inner max keeps the bounds in order when the content has no rows: last is then -1, and
    // std::clamp needs its upper bound not to lie below 0. With 12 rows last is 11, so a stored 15
    // becomes 11 and a stored -2 becomes 0.
    const int32_t clamped = std::clamp(value, 0, std::max(last, 0));
    if (clamped != value) {
        engine::Log::Error(std::string("save manager: the stored \"") + key + "\" value " +
                           std::to_string(value) + " is beyond this game's 0.." +
                           std::to_string(last) + "; it is read as " + std::to_string(clamped));
    }
    return clamped;
}

}  // namespace

void SaveManager::OnCreate() {
    instance = this;
    // The handler captures this, so the subscription is kept in a member and must be released in
    // OnDestroy before the object goes away.
    heard = GameEvents::Subscribe([this](const GameEvent& event) { Hear(event); });
}

void SaveManager::ShowMessage(const std::string& key) {
    ShowText(TextManager::Translate(key));
}

void SaveManager::ShowText(const std::string& text, float seconds) {
    // Without a box the call ends before the serial moves and before a timer is started.
    if (!messagePopup) return;
    messagePopup->SetActive(true);
    // In front of its siblings: drawn last.
    messagePopup->SetAsLastSibling();
    if (messageText) {
        messageText->align = engine::TextAlign::Center;
        messageText->SetText(text);
    }
    // Each message takes a new number and its timer remembers it. If message 1 is followed a
    // second later by message 2, the first timer finds 1 against 2 and leaves the box alone; only
    // the second timer hides it. ShowStep and ShutResponseMessage advance the same counter, so
    // they cancel older timers too.
    const uint64_t serial = ++messageSerial;
    engine::DelayedCall(*messagePopup, seconds, [this, serial] {
        if (serial == messageSerial && messagePopup) messagePopup->SetActive(false);
    }).SetRealTime();
}

void SaveManager::OnDestroy() {
    // Cleared only while it still points here, so that destroying an old manager does not
    // unregister one created after it.
    if (instance == this) instance = nullptr;
    heard.Reset();
    // Backend callbacks hold weak copies of this pointer. Dropping it makes them expire, and those
    // callbacks then return before they touch a member of the destroyed manager.
    alive.reset();
}

// Before any other part of the scene runs its first frame: they read what is restored here (the
// time flow the stored speed, the waves the current wave).
void SaveManager::OnEnable() {
    // Enabling the component again later must not load: the stored values are older than the
    // running state and would overwrite it.
    if (Started()) return;
    LoadAll();
}

void SaveManager::OnStart() {
    // Comes after the load in OnEnable, so the gift is added to the restored balance. Done
    // earlier, LoadResources would replace the sum with the stored amount.
    GrantOnce();
    ShowMessageAfterRestart();
}

void SaveManager::OnFrame() {
    // The cloud callbacks only raise this flag after the third success; the ids and versions are
    // then written together here, on the next frame.
    if (needIndateUpdate) WriteIndates();
    // Play time, not game time: a stopped game still runs its clocks and cooldowns.
    sinceAutosave += GetTime().unscaledDeltaTime;
    if (sinceAutosave < kAutosaveSeconds) return;
    // Starts again from zero, so the overshoot is dropped: a save at 30.02 s makes the next one
    // due 30 s after it. Saves made for other reasons do not move this timer.
    sinceAutosave = 0;
    SaveOnExit();
}

void SaveManager::OnApplicationFocus(bool focus) {
    // Acts on losing the focus only; the application may be closed from the background without any
    // further call.
    if (!focus) SaveOnExit();
}

void SaveManager::OnApplicationQuit() {
    SaveOnExit();
}

void SaveManager::Check(bool saved) {
    // Later failures stay quiet, and a later success does not clear the flag here. Callers do not
    // get the result back, so they carry on with the state they have in memory.
    if (saved || failedOnce) return;
    failedOnce = true;
    engine::Log::Error(
        "save manager: progress could not be saved; saving is tried again at "
        "every save moment");
    if (saveFailed) saveFailed();
}

void SaveManager::GrantOnce() {
    // Without a store the mark could not be kept and every start would give the gift again.
    if (!store || !store->IsOpen() || store->HasKey(kGrantKey)) return;
    // The amount must be raised before SaveAsset below, which writes whatever the asset holds:
    // 1200 crystals become 6200 in memory and 6200 is what gets stored beside the mark.
    if (crystal) crystal->SetValue(crystal->Value() + BigInteger(kGrantCrystals));
    // The mark and the crystals land together: a crash right after the popup must neither lose
    // the gift nor give it twice.
    SaveStore::Batch batch(*store);
    store->Save(kGrantKey, true);
    SaveAsset(*store, "crystal", crystal);
    Check(batch.Commit());
    if (showGrant) showGrant();
}

// ---------------------------------------------------------------------------------------------
// Saves. Each group is one batch: its keys land together or not at all.

void SaveManager::SaveResources() {
    if (!store) return;
    SaveStore::Batch batch(*store);
    SaveAsset(*store, "pixel", pixel);
    SaveAsset(*store, "whitePixel", whitePixel);
    SaveAsset(*store, "crystal", crystal);
    Check(batch.Commit());
}

void SaveManager::SaveAchieveParams() {
    // With no counters connected the stored list is left as it is, where writing would replace it
    // with an empty one. The store is not checked here; callers do that first.
    if (achieveParams.empty()) return;
    std::vector<IntegerVariable> counters;
    counters.reserve(achieveParams.size());
    for (const IntegerVariable* counter : achieveParams) {
        // A missing counter is written as a default one to hold its place. Skipping it would shift
        // the later entries, and LoadAchieve would give each of them to the wrong counter.
        counters.push_back(counter ? *counter : IntegerVariable{});
    }
    store->Save("achieveParams", counters);
}

void SaveManager::SaveRealAchievements() {
    if (!store) return;
    SaveStore::Batch batch(*store);
    if (achieveSheet) {
        // One level per row in sheet order, without any row id. Reordering the rows or inserting
        // one in the middle would hand stored levels to other rows; new rows belong at the end.
        store->Save("achieveSheet", RowValues(*achieveSheet, [](auto& r) { return r.Level(); }));
    }
    SaveAchieveParams();
    Check(batch.Commit());
}

void SaveManager::SaveTutorial() {
    if (!store || !tutorialSheet) return;
    Check(store->Save("tutorialCleared",
                      RowValues(*tutorialSheet, [](auto& r) { return r.Isshown(); })));
}

// The two groups are also saved separately elsewhere. The outer batch encloses both calls so that
// achievements and tutorial marks are written as one unit.
void SaveManager::SaveAchievements() {
    if (!store) return;
    SaveStore::Batch batch(*store);
    SaveRealAchievements();
    SaveTutorial();
    Check(batch.Commit());
}

void SaveManager::SaveRealAbilities() {
    if (!store || !abilitySheet) return;
    Check(store->Save("abilitySheet", RowValues(*abilitySheet, [](auto& r) { return r.Level(); })));
}

void SaveManager::SaveSkillTimes() {
    // Kept apart from the levels so that SaveOnExit can refresh the timings alone. The caller must
    // have checked the store and opened a batch.
    if (!skillSheet) return;
    store->Save("skillLastUsed", RowValues(*skillSheet, [](auto& r) { return r.Lastused(); }));
    store->Save("skillLastEnded", RowValues(*skillSheet, [](auto& r) { return r.Lastended(); }));
    store->Save("skillIsOn", RowValues(*skillSheet, [](auto& r) { return r.Ison(); }));
}

void SaveManager::SaveSkills() {
    if (!store || !skillSheet) return;
    // Levels and the three timing lists share a batch because LoadAbilities reads them as one
    // record per skill and stops at the shortest list.
    SaveStore::Batch batch(*store);
    store->Save("skillLevel", RowValues(*skillSheet, [](auto& r) { return r.Level(); }));
    SaveSkillTimes();
    Check(batch.Commit());
}

void SaveManager::SaveObjects() {
    if (!store || !objects) return;
    SaveStore::Batch batch(*store);
    objects->SaveObjects(*store);
    Check(batch.Commit());
}

void SaveManager::SaveAbilities() {
    if (!store) return;
    SaveStore::Batch batch(*store);
    SaveRealAbilities();
    SaveSkills();
    SaveObjects();
    Check(batch.Commit());
}

void SaveManager::SaveRelicSlots() {
    // With live slots the kept copies are refreshed first, so what is written is the current
    // state. Without slots the values read by LoadRelics are still in the kept copies and go back
    // unchanged.
    if (relicSlots) {
        keptUnidentified = relicSlots->OccupiedHolders();
        keptCookStarted = relicSlots->CookStarted();
    }
    store->Save("unidentifiedRelics", keptUnidentified);
    store->Save("cookStarted", keptCookStarted);
}

void SaveManager::SaveRelics() {
    if (!store) return;
    SaveStore::Batch batch(*store);
    if (relicSheet) {
        store->Save("relicSheet", RowValues(*relicSheet, [](auto& r) { return r.Level(); }));
    }
    // Written in the same batch as "cookStarted": BringStampsToNow compares the two to tell
    // whether they belong to the same identification.
    if (lastCooked) store->Save("lastCooked", *lastCooked);
    SaveRelicSlots();
    Check(batch.Commit());
}

void SaveManager::SaveEnem() {
    if (!store) return;
    SaveStore::Batch batch(*store);
    if (currentWave) store->Save("currentWave", *currentWave);
    if (bossLevel) store->Save("bossLevel", *bossLevel);
    Check(batch.Commit());
}

void SaveManager::SaveCharacter() {
    if (!store) return;
    SaveStore::Batch batch(*store);
    if (cData) store->Save("characterData", *cData);
    if (evol) store->Save("opened", RowValues(*evol, [](auto& r) { return r.Isrewarded(); }));
    if (collected) store->Save("collected", *collected);
    Check(batch.Commit());
}

void SaveManager::SaveTimeKeys() {
    if (timer) store->Save("timer", *timer);
    if (timeScale) store->Save("timeScale", *timeScale);
    if (lastADShownTimes) store->Save("lastADShownTimes", *lastADShownTimes);
    if (lastChanged) store->Save("lastChanged", *lastChanged);
    if (lastBacked) store->Save("lastBacked", *lastBacked);
    // The time of this session is added only in the stored number, cut to whole seconds: 3600 plus
    // 59.9 is stored as 3659. The member totalTimer is not raised, so saving again later does not
    // count the session twice.
    if (timeManager) {
        store->Save("totalTimer",
                    timeManager->totalTimer + static_cast<int32_t>(timeManager->thisPlayTimer));
    }
    // Renewed at each save that comes through here, not just at the real exit, so after a crash it
    // holds the time of the latest such save.
    if (timer) store->Save("lastExit", timer->CurrentTime());
}

void SaveManager::SaveTime() {
    if (!store) return;
    SaveStore::Batch batch(*store);
    SaveTimeKeys();
    Check(batch.Commit());
}

void SaveManager::SaveAll() {
    if (!store) return;
    // The groups below open batches of their own inside this one; the outer batch is what spans
    // the whole progress.
    SaveStore::Batch batch(*store);
    SaveTime();
    SaveAchievements();
    SaveResources();
    SaveCharacter();
    SaveEnem();
    SaveAbilities();
    SaveRelics();
    Check(batch.Commit());
}

void SaveManager::SaveOnExit() {
    if (!store) return;
    SaveStore::Batch batch(*store);
    // The helpers without a batch are used here, and the levels they leave out keep their last
    // stored values. A new value that changes without a player action must be added to this list
    // to survive a crash.
    SaveTimeKeys();
    SaveAsset(*store, "pixel", pixel);
    SaveAsset(*store, "whitePixel", whitePixel);
    SaveAsset(*store, "crystal", crystal);
    if (cData) store->Save("characterData", *cData);
    if (lastCooked) store->Save("lastCooked", *lastCooked);
    SaveRelicSlots();
    SaveAchieveParams();
    SaveSkillTimes();
    if (objects) objects->SaveObjectTimes(*store);
    Check(batch.Commit());
}

// ---------------------------------------------------------------------------------------------
// Loads, in the order of LoadAll. One read transaction for all of them.

void SaveManager::LoadAll() {
    // When the store cannot be opened, the assets and sheets keep the values they already have and
    // the game starts from those.
    if (!store || !store->IsOpen()) return;
    SaveStore::Batch reading(*store);
    LoadTime();
    LoadAchieve();
    LoadResources();
    LoadCharacter();
    LoadEnem();
    LoadAbilities();
    LoadRelics();
    // Only reads were made, so the result is not passed to Check and cannot set off the warning
    // about failed saves.
    reading.Commit();
    // Must follow all the loads, since it corrects the values they have just put into the skills,
    // objects, time assets and relic slots.
    if (clock) BringStampsToNow(ClockSeconds(*clock));
}

void SaveManager::BringStampsToNow(int32_t now) {
    std::vector<std::string> moved;
    // Gives the stamp back unchanged when it is acceptable, so a result that differs from its
    // input marks a stamp that has to be moved.
    auto bring = [now](int32_t stamp) { return StampAtMostNow(stamp, now); };
    if (skillSheet) {
        bool any = false;
        // A skill's end lies ahead while it runs: the start moves to now and the end with it,
        // so the skill keeps its own length.
        for (auto& row : skillSheet->dataArray) {
            const int32_t used = row->Lastused();
            if (bring(used) == used) continue;
            any = true;
            // With now at 1000, a start at 5000 and an end at 5030, the end becomes 5030 - 5000 +
            // 1000 = 1030, taking 5000 to be beyond the grace. The sum is made in 64 bits because
            // damaged stamps could overflow 32.
            const int64_t end = int64_t{row->Lastended()} - used + now;
            row->SetLastused(now);
            // Brought back into the range of the 32-bit field; a negative end becomes 0.
            row->SetLastended(static_cast<int32_t>(std::clamp<int64_t>(end, 0, INT32_MAX)));
        }
        if (any) moved.push_back("skills");
    }
    if (objects && objects->BringStampsToNow(now)) moved.push_back("pets");
    if (lastADShownTimes) {
        bool any = false;
        for (int32_t& shown : lastADShownTimes->list) {
            // Compared before the next line overwrites the stamp. Once any is true the comparison
            // is skipped, but the assignment still runs for the remaining entries.
            any = any || bring(shown) != shown;
            shown = bring(shown);
        }
        if (any) moved.push_back("ad cool-downs");
    }
    // A boost keeps its length, counted from now.
    if (lastChanged && lastBacked && bring(lastChanged->Value()) != lastChanged->Value()) {
        // An end before the start counts as length 0. With now at 1000, a start at 9000 and an end
        // at 9600, the length is 600 and the boost runs from 1000 to 1600.
        const int64_t length =
            std::max<int64_t>(0, int64_t{lastBacked->Value()} - lastChanged->Value());
        lastChanged->SetValue(now);
        lastBacked->SetValue(static_cast<int32_t>(std::min<int64_t>(now + length, INT32_MAX)));
        moved.push_back("speed boost");
    }
    // The identification: its start and the relic's own stamp move together, or it never opens.
    if (lastCooked && bring(lastCooked->Value()) != lastCooked->Value()) {
        // The comparison needs the old lastCooked, so it must come before the next line. The kept
        // start moves only when it equals that stamp, that is, when both describe the same
        // identification.
        if (keptCookStarted == lastCooked->Value()) keptCookStarted = now;
        lastCooked->SetValue(now);
        if (relicSlots) relicSlots->BringIdentificationToNow(now);
        moved.push_back("relic identification");
    }
    // Only the message is limited to once per run; the stamps themselves have already been
    // corrected on each call.
    if (moved.empty() || futureStampsLogged) return;
    futureStampsLogged = true;
    std::string list;
    for (const std::string& what : moved) list += (list.empty() ? "" : ", ") + what;
    engine::Log::Error("save manager: stamps of the save lie ahead of the clock (" + list +
                       "); the clock was set back, so they count from now");
}

void SaveManager::LoadTime() {
    if (timer) store->LoadInto("timer", *timer);
    if (timeScale) store->LoadInto("timeScale", *timeScale);
    if (lastADShownTimes) store->LoadInto("lastADShownTimes", *lastADShownTimes);
    if (lastChanged) store->LoadInto("lastChanged", *lastChanged);
    if (lastBacked) store->LoadInto("lastBacked", *lastBacked);
}

void SaveManager::LoadAchieve() {
    if (achieveSheet && store->HasKey("achieveSheet")) {
        ApplyPrefix(*achieveSheet, LoadList<int32_t>(*store, "achieveSheet"),
                    [](AchieveSheetData& row, int32_t level) { row.SetLevel(level); });
    }
    if (!achieveParams.empty() && store->HasKey("achieveParams")) {
        const auto stored = LoadList<IntegerVariable>(*store, "achieveParams");
        // With 8 stored counters and 10 in the game, the first 8 are set and the last 2 keep their
        // values. Entries are copied into the existing assets, because other code holds pointers
        // to them.
        const size_t common = std::min(stored.size(), achieveParams.size());
        for (size_t i = 0; i < common; ++i) {
            if (achieveParams[i]) achieveParams[i]->SetValue(stored[i].Value());
        }
    }
    if (tutorialSheet && store->HasKey("tutorialCleared")) {
        ApplyPrefix(*tutorialSheet, LoadList<bool>(*store, "tutorialCleared"),
                    [](TutorialSheetData& row, bool shown) { row.SetIsshown(shown); });
    }
}

void SaveManager::LoadResources() {
    for (auto [key, asset] : {std::pair{"pixel", pixel}, std::pair{"whitePixel", whitePixel},
                              std::pair{"crystal", crystal}}) {
        if (!asset) continue;
        // A scratch value, so an amount that cannot be loaded leaves the live asset as it was.
        BigIntegerVariable loaded;
        // Through Value, which refreshes the counter on screen.
        if (store->LoadInto(key, loaded)) asset->SetValue(loaded.Value());
    }
}

void SaveManager::LoadCharacter() {
    // Forms and looks are both counted by the evolution rows.
    const int32_t lastForm = evol ? static_cast<int32_t>(evol->dataArray.size()) - 1 : INT32_MAX;
    // With 12 evolution rows the last valid form is 11. Without the evolution sheet the upper
    // limit is INT32_MAX, so only negative numbers are corrected.
    if (cData) {
        // Decoded into a copy, from which just the id, the visual id and the visual flag are
        // taken, each after its range check.
        CharacterData loaded = *cData;
        if (store->LoadInto("characterData", loaded)) {
            // The level display is recomputed from the pixel progress; the palette is content.
            cData->SetId(Clamped("characterData.id", loaded.Id(), lastForm));
            cData->SetVisualId(Clamped("characterData.visualId", loaded.VisualId(), lastForm));
            cData->visualFlag = Clamped("characterData.visualFlag", loaded.visualFlag, lastForm);
        }
    }
    if (evol && store->HasKey("opened")) {
        ApplyPrefix(*evol, LoadList<bool>(*store, "opened"),
                    [](EvolData& row, bool rewarded) { row.SetIsrewarded(rewarded); });
    }
    if (collected && store->LoadInto("collected", *collected)) {
        std::vector<int32_t>& looks = collected->list;
        // Unowned numbers are removed, not clamped: with a last form of 11 the list {0, 4, 15}
        // becomes {0, 4}. Clamping 15 to 11 would give the player a look that was never collected.
        const auto beyond = [lastForm](int32_t look) { return look < 0 || look > lastForm; };
        if (std::any_of(looks.begin(), looks.end(), beyond)) {
            engine::Log::Error(
                "save manager: \"collected\" holds looks beyond this game's; "
                "they are left out");
            std::erase_if(looks, beyond);
        }
    }
}

void SaveManager::LoadEnem() {
    if (currentWave) store->LoadInto("currentWave", *currentWave);
    if (bossLevel) store->LoadInto("bossLevel", *bossLevel);
}

void SaveManager::LoadAbilities() {
    if (abilitySheet && store->HasKey("abilitySheet")) {
        ApplyPrefix(*abilitySheet, LoadList<int32_t>(*store, "abilitySheet"),
                    [](AbilitySheetData& row, int32_t level) {
                        row.SetToDirty();
                        row.SetLevel(level);
                        // A row restored at level 0 does not have its modifiers reset.
                        if (level > 0) row.ResetMod();
                    });
    }
    if (skillSheet && store->HasKey("skillLevel")) {
        // If the lists hold 6, 6, 5 and 6 entries for 8 rows, the first 5 rows are restored. The
        // others keep their design values whole instead of mixing a stored level with missing
        // timings.
        const auto level = LoadList<int32_t>(*store, "skillLevel");
        const auto lastUsed = LoadList<int32_t>(*store, "skillLastUsed");
        const auto lastEnded = LoadList<int32_t>(*store, "skillLastEnded");
        const auto isOn = LoadList<bool>(*store, "skillIsOn");
        // The four lists are written together; a damaged store could still cut one short.
        const size_t common = std::min({level.size(), lastUsed.size(), lastEnded.size(),
                                        isOn.size(), skillSheet->dataArray.size()});
        for (size_t i = 0; i < common; ++i) {
            SkillSheetData& row = *skillSheet->dataArray[i];
            row.SetLevel(level[i]);
            row.SetLastused(lastUsed[i]);
            row.SetLastended(lastEnded[i]);
            row.SetIson(isOn[i]);
        }
    }
    // The activation check runs only after the objects were really restored; without their stored
    // sheet it is left out.
    if (!objects || !objects->LoadObjects(*store)) return;
    if (checkActivation) checkActivation();
}

void SaveManager::LoadRelics() {
    if (relicSheet && store->HasKey("relicSheet")) {
        ApplyPrefix(*relicSheet, LoadList<int32_t>(*store, "relicSheet"),
                    [](RelicSheetData& row, int32_t level) {
                        row.SetLevel(level);
                        if (level > 0) row.ResetModifiers();
                    });
    }
    if (lastCooked) store->LoadInto("lastCooked", *lastCooked);
    if (store->HasKey("unidentifiedRelics")) {
        // Remembered even when slots are connected, and each holder is then put into its slot
        // again.
        keptUnidentified = LoadList<int32_t>(*store, "unidentifiedRelics");
        if (relicSlots) {
            for (int32_t holder : keptUnidentified) relicSlots->InstantiateUR(holder);
        }
    }
    keptCookStarted = store->Load<int32_t>("cookStarted", kNoCook);
    // The identifier is filled after the waiting relics, and only when a start was stored; kNoCook
    // means that nothing was being identified.
    if (keptCookStarted != kNoCook && relicSlots) {
        relicSlots->InstantiateUROnIdentifier(keptCookStarted);
    }
}

}  // namespace pixling
