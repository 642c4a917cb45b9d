// The cloud half of the save manager: the copy of the progress in the backend's three rows, the
// message box that tells how it went, and the safeguards around it. A cloud load never replaces
// the local save without the player seeing both copies, and the replaced save is kept so the
// load can be undone; a cloud save never overwrites rows that another device wrote since this
// one last read or wrote them (the backend answers 412), unless the player chooses so.

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "numbers/ability_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/motion/tween.h"
#include "platform/services/backend_client.h"
#include "platform/services/game_services.h"
#include "platform/store/save_store.h"
#include "platform/ui/label.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "progression/achieve_sheet.h"
#include "progression/tutorial_sheet.h"
#include "services/cloud_copy.h"
#include "services/save_manager.h"
#include "services/save_transfer.h"
#include "services/sheet_rows.h"

namespace pixling {
namespace {

using engine::Log;
using engine::ServiceResult;

// The message for the next main scene, which a restart would otherwise take with the old one.
std::string& MessageAfterRestart() {
    // Static storage lets the key outlive the manager that set it; the manager of the restarted
    // scene reads the same string.
    static std::string key;
    return key;
}

std::filesystem::path BeforeLoadFile(const engine::SaveStore& store) {
    // The suffix is added to the full file name, extension included: progress.db gives
    // progress.db.before-cloud-load.json in the same folder. Saving, checking and undoing all go
    // through this function and so agree on the file.
    return store.File().string() + ".before-cloud-load.json";
}

std::string Line(const CopySummary& s) {
    // The order of the values must match the placeholders of the translated text: form, wave,
    // pixels, crystals, time of saving.
    return FormatText(
        TextManager::Translate("CloudCopyLine"),
        {std::to_string(s.form), std::to_string(s.wave), s.pixels, s.crystals, s.saved});
}

}  // namespace

std::string CloudChoiceText(const CloudChoice& choice) {
    // The local copy always comes first and the cloud copy second, whichever of the two texts is
    // used.
    return FormatText(
        TextManager::Translate(choice.conflict ? "CloudConflict" : "CloudCompareLoad"),
        {Line(choice.local), Line(choice.cloud)});
}

// ---------------------------------------------------------------------------------------------
// Message box.

void SaveManager::InstantiatePopup() {
    // Creates nothing: it makes the existing box visible and moves it behind no sibling, so it is
    // drawn last.
    if (!messagePopup) return;
    messagePopup->SetActive(true);
    messagePopup->SetAsLastSibling();
}

// Starts no timer, so whoever calls this must later end the step with ShowResult or ShowMessage,
// or hide the box.
void SaveManager::ShowStep(const std::string& key) {
    InstantiatePopup();
    if (messageText) {
        messageText->align = engine::TextAlign::Center;
        messageText->SetText(TextManager::Translate(key));
    }
    ++messageSerial;  // a step stays until something hides it
}

void SaveManager::ShowResult(const std::string& key) {
    Log::Debug(std::string("called result ") + (messagePopup ? messagePopup->Name() : "none") +
               " " + (messagePopup && messagePopup->ActiveSelf() ? "shown" : "hidden"));
    // The box is not made visible here. After CloudSave the step has already opened it and the
    // result replaces its text; after SaveCloudSilently a hidden box stays hidden, which keeps
    // that save quiet.
    if (!messagePopup) return;
    if (messageText) {
        messageText->align = engine::TextAlign::Center;
        messageText->SetText(TextManager::Translate(key));
    }
    ShutResponseMessage(*messagePopup);
}

void SaveManager::ShutResponseMessage(engine::Object& target) {
    // Taken from the counter that ShowText uses, so a message or step that appears within the two
    // seconds cancels this hiding.
    const uint64_t serial = ++messageSerial;
    engine::Object* box = &target;
    engine::DelayedCall(target, kMessageSeconds, [this, serial, box] {
        if (serial == messageSerial) box->SetActive(false);
    }).SetRealTime();
}

void SaveManager::ShowMessageAfterRestart() {
    std::string& key = MessageAfterRestart();
    if (key.empty()) return;
    ShowMessage(key);
    // Cleared once shown, or the next start of the scene would show the same message again.
    key.clear();
}

// ---------------------------------------------------------------------------------------------
// Cloud save.

bool SaveManager::CloudDisabled() const {
    // The null test comes first because the later conditions call into the backend. All five
    // conditions must hold before a cloud request is made.
    return !backend || !backend->IsInitialized() || !engine::GameServices::IsSignedIn() ||
           !backend->Reachable() || !backend->HasSession();
}

void SaveManager::CloudSave() {
    if (CloudDisabled()) {
        ShowMessage("CloudUnable");
        return;
    }
    // The step must open the box before the requests go out, since ShowResult only changes a box
    // and does not open one.
    ShowStep("OnCloudSave");
    SaveCloudSilently();
}

CloudCopy SaveManager::GatherCloudCopy() const {
    CloudCopy c;
    if (pixel) c.pixel = pixel->Value().ToString();
    if (whitePixel) c.whitePixel = whitePixel->Value().ToString();
    if (crystal) c.crystal = crystal->Value().ToString();
    // An amount that is missing or gives no text is sent as "0", so the column holds a number that
    // ApplyCloudCopy can turn back into a BigInteger.
    if (c.pixel.empty()) c.pixel = "0";
    if (c.whitePixel.empty()) c.whitePixel = "0";
    if (c.crystal.empty()) c.crystal = "0";
    if (achieveSheet) c.achieveSheet = RowValues(*achieveSheet, [](auto& r) { return r.Level(); });
    for (const IntegerVariable* counter : achieveParams) {
        // A missing counter is sent as 0 to keep the positions of those after it.
        c.achieveParams.push_back(counter ? counter->Value() : 0);
    }
    if (tutorialSheet) {
        for (const auto& row : tutorialSheet->dataArray)
            c.tutorialCleared.push_back(row->Isshown());
    }
    if (abilitySheet) c.abilitySheet = RowValues(*abilitySheet, [](auto& r) { return r.Level(); });
    if (skillSheet) c.skillSheet = RowValues(*skillSheet, [](auto& r) { return r.Level(); });
    if (objects) c.objectInfoSheet = objects->ObjectLevels();
    if (relicSheet) c.relicSheet = RowValues(*relicSheet, [](auto& r) { return r.Level(); });
    c.lastCooked = lastCooked ? lastCooked->Value() : 0;
    // Without connected slots the values kept from the store are sent, so a scene that lacks slots
    // does not empty them in the cloud.
    c.unidentifiedRelics = relicSlots ? relicSlots->OccupiedHolders() : keptUnidentified;
    c.cookStarted = relicSlots ? relicSlots->CookStarted() : keptCookStarted;
    c.currentWave = currentWave ? currentWave->Value() : 0;
    c.bossLevel = bossLevel ? bossLevel->Value() : 0;
    if (cData) {
        c.characterId = cData->Id();
        c.characterViusalFlag = cData->visualFlag;
        c.characterVisualId = cData->VisualId();
        c.characterExpLevel = cData->ExpLevel();
    }
    if (evol) {
        for (const auto& row : evol->dataArray) c.opened.push_back(row->Isrewarded());
    }
    if (collected) c.collected = collected->list;
    return c;
}

void SaveManager::SaveCloudSilently() {
    if (CloudDisabled()) return;
    // The local save is brought up to date first, so the device does not end up behind the copy it
    // is about to send.
    SaveAll();
    Log::Debug("save started");
    // Both must be reset before sending: the count is compared with 3 to find the last answer, and
    // a former failure leaves it at 10 or more.
    numCallbacked = 0;
    conflictSeen = false;
    SendCloudRows(true);
}

// Sends the three rows: inserted when any row id is missing, else updated by id. With
// `checkVersions` an update names the version this device last read or wrote, so rows that
// another device changed since are refused instead of overwritten.
void SaveManager::SendCloudRows(bool checkVersions) {
    const CloudCopy copy = GatherCloudCopy();
    // Index i stands for the same row in the columns, ids, versions, tables and kept strings:
    // item, stage, character. Changing the order of one list means changing them all.
    const nlohmann::json columns[3] = {copy.ItemColumns(), copy.StageColumns(),
                                       copy.CharacterColumns()};
    std::string ids[3];
    bool missing = false;
    for (int i = 0; i < 3; ++i) {
        ids[i] = store ? store->Load(kIndateKeys[i], "") : std::string();
        // One missing id is enough to insert all three rows: with ids for item and character but
        // none for stage, none of the rows is updated.
        missing = missing || ids[i].empty();
        cloudVersions[i] = store ? store->Load<int64_t>(kVersionKeys[i], 0) : 0;
    }
    std::string* kept[3] = {&itemIndateString, &stageIndateString, &characterIndateString};
    // Answers may arrive after the scene is gone. The callbacks test this weak pointer before they
    // use this.
    std::weak_ptr<int> life = alive;
    for (int i = 0; i < 3; ++i) {
        const std::string table = kCloudTables[i];
        if (missing) {
            backend->InsertRow(
                table, columns[i], [this, life, i, table, kept](const ServiceResult& r) {
                    if (life.expired()) return;
                    ++numCallbacked;
                    Log::Debug(table + " callbacked " + std::to_string(numCallbacked));
                    // Success alone is not enough: without a text "inDate" the row could not be
                    // addressed by a later update, so such an answer counts as a failure.
                    const bool ok = r.success && r.json.is_object() && r.json.contains("inDate") &&
                                    r.json["inDate"].is_string();
                    if (!ok) {
                        Log::Debug(table + " insert fail");
                        // Puts the count out of reach of 3. If the second answer fails, the count
                        // goes from 2 to 10 and the third answer makes it 11, so success is not
                        // announced for a partial save.
                        numCallbacked = 10;
                        ShowResult("CloudUnable");
                        return;
                    }
                    *kept[i] = r.json["inDate"].get<std::string>();
                    // A new row whose answer names no version is taken to be at version 1.
                    cloudVersions[i] = r.json.value("version", int64_t{1});
                    Log::Debug(table + " insert succeeded " + *kept[i]);
                    if (numCallbacked == 3) {
                        Log::Debug("shown by " + table);
                        ShowResult("CloudSaveSuccess");
                        // Raised only when all three rows were accepted, so the ids and versions
                        // reach the local store as a set. OnFrame does the writing.
                        needIndateUpdate = true;
                    }
                });
            continue;
        }
        std::optional<int64_t> version;
        // The version stays empty when the check is off or when no version is known (0); the
        // update then goes out without naming one.
        if (checkVersions && cloudVersions[i] > 0) version = cloudVersions[i];
        *kept[i] = ids[i];
        backend->UpdateRow(table, ids[i], columns[i], version,
                           [this, life, i, table, id = ids[i]](const ServiceResult& r) {
                               if (life.expired()) return;
                               ++numCallbacked;
                               if (r.success) {
                                   Log::Debug(table + " update");
                                   // When the answer carries no version, the known one is counted
                                   // up, for example from 4 to 5, so the next checked update names
                                   // the version this write produced.
                                   cloudVersions[i] = r.json.value("version", cloudVersions[i] + 1);
                                   if (numCallbacked == 3) {
                                       ShowResult("CloudSaveSuccess");
                                       needIndateUpdate = true;
                                   }
                                   return;
                               }
                               Log::Debug(table + " update failed. " + id);
                               // As with a failed insert, the count can no longer reach 3 and the
                               // remaining answers cannot report success.
                               numCallbacked = 10;
                               // HTTP 412 means that the precondition failed, here the version
                               // named in the update. It leads to a question for the player
                               // instead of the plain error message.
                               if (r.status == 412) {
                                   // Several of the three rows can be refused in one save; the
                                   // player is asked once.
                                   if (!conflictSeen) {
                                       conflictSeen = true;
                                       AskAboutConflict();
                                   }
                                   return;
                               }
                               ShowResult("CloudUnable");
                           });
    }
}

void SaveManager::WriteIndates() {
    // Lowered before anything else, so this runs once per finished cloud save even when there is
    // no store or the commit fails.
    needIndateUpdate = false;
    if (!store) return;
    engine::SaveStore::Batch batch(*store);
    const std::string* kept[3] = {&itemIndateString, &stageIndateString, &characterIndateString};
    for (int i = 0; i < 3; ++i) {
        store->Save(kIndateKeys[i], *kept[i]);
        // Id and version go into one batch, because SendCloudRows reads them as a pair and a
        // version says nothing about a row with another id.
        store->Save(kVersionKeys[i], cloudVersions[i]);
    }
    Check(batch.Commit());
}

std::string SaveManager::CloudSavedText(const CloudRowId ids[3]) {
    const auto saved = CloudSavedAt(ids);
    // An older backend keeps no save time: then the copy is told apart by its version.
    if (!saved) {
        // The version of the first row stands for the whole copy; at 0 there is nothing to tell
        // and the text says the time is unknown.
        return ids[0].version > 0 ? FormatText(TextManager::Translate("CloudSavedTimes"),
                                               {std::to_string(ids[0].version)})
                                  : TextManager::Translate("CloudSavedUnknown");
    }
    return FormatText(TextManager::Translate("CloudSavedAt"),
                      {PlayerDateTime(*saved, GetScene().GetClock().LocalOffsetSeconds())});
}

// Another device wrote the rows: nothing of them is overwritten unless the player says so.
void SaveManager::AskAboutConflict() {
    // No lifetime check is needed in this callback: ReadCloud tests that the manager still exists
    // before it calls back.
    ReadCloud([this](const std::string& failure, const CloudCopy& cloud, const CloudRowId* ids) {
        // The failure must be tested first, since ids is null whenever a reason is given.
        if (!failure.empty()) {
            ShowResult("CloudUnable");
            return;
        }
        CloudChoice choice;
        choice.conflict = true;
        choice.local = Summarise(GatherCloudCopy(), TextManager::Translate("CloudSavedNow"));
        choice.cloud = Summarise(cloud, CloudSavedText(ids));
        choice.yes = [this] {
            ShowStep("OnCloudSave");
            // The refused attempt left the count at 10 or more. Without this reset the new answers
            // would never add up to 3 and the success would go unreported.
            numCallbacked = 0;
            conflictSeen = false;
            // Sends without version checks, which is what lets it replace the other device's rows.
            // The progress is gathered anew, so play since the question appeared is included.
            SendCloudRows(false);
        };
        // Declined, the save ends there: the player is told it did not happen.
        choice.no = [this] { ShowMessage("CloudKept"); };
        // The step message has no timer, so it is taken away here before the question is shown.
        if (messagePopup) messagePopup->SetActive(false);
        if (askCloudChoice) {
            askCloudChoice(choice);
        } else {
            // With no way to ask, the cloud copy is left as it is and the player is told so.
            ShowMessage("CloudKept");
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Cloud load.

void SaveManager::ReadCloud(
    std::function<void(const std::string&, const CloudCopy&, const CloudRowId*)> done) {
    // Shared by the callbacks of the three reads, which finish long after this function has
    // returned.
    auto rows = std::make_shared<std::array<nlohmann::json, 3>>();
    // Gives the receiver an empty copy and null ids, so it must look at the reason before it uses
    // either.
    auto finish = [done](const std::string& failure) {
        static const CloudCopy none;
        done(failure, none, nullptr);
    };
    std::weak_ptr<int> life = alive;
    // Each pending read holds the step; the step itself holds only a weak reference, so the chain
    // is freed however it ends (a failure, a scene that went away).
    auto step = std::make_shared<std::function<void(int)>>();
    *step = [this, life, rows, finish, done, weakStep = std::weak_ptr(step)](int i) {
        // Succeeds on the first call and while a pending read holds the step. A strong reference
        // captured in the function itself would form a cycle and never be freed.
        auto step = weakStep.lock();
        if (!step) return;
        backend->ReadRows(
            kCloudTables[i], [this, life, rows, finish, done, step, i](const ServiceResult& r) {
                if (life.expired()) return;
                if (!r.success || !r.json.is_object() || !r.json.contains("rows")) {
                    Log::Debug(std::string("cloud read of ") + kCloudTables[i] +
                               " failed: " + r.statusCode);
                    return finish("CloudUnable");
                }
                (*rows)[i] = r.json["rows"];
                // Only an empty item table means that nothing was ever saved. The contents of the
                // other two tables are judged by ReadCloudCopy.
                if (i == 0 && (!(*rows)[0].is_array() || (*rows)[0].empty())) {
                    return finish("NoCloudData");
                }
                // Reads run one after another, 0, 1, 2, and each starts the next. Only after the
                // last does control go on to decoding.
                if (i < 2) return (*step)(i + 1);
                CloudCopy copy;
                CloudRowId ids[3];
                // Returns a description when the rows cannot be used; the receiver then gets a
                // failure and no partly filled copy.
                if (auto fault = ReadCloudCopy((*rows)[0], (*rows)[1], (*rows)[2], copy, ids)) {
                    Log::Error("cloud copy refused: " + *fault);
                    return finish("CloudUnable");
                }
                // The copy and the ids are locals of this callback, so the receiver must copy what
                // it needs after returning.
                done("", copy, ids);
            });
    };
    (*step)(0);
}

void SaveManager::CloudLoad() {
    if (CloudDisabled()) {
        ShowMessage("CloudUnable");
        return;
    }
    // A second press during the reads is ignored. The flag covers the reads only and is lowered as
    // soon as they end, with or without success.
    if (cloudBusy) return;
    cloudBusy = true;
    Log::Debug("loading called");
    ShowStep("CloudLoading");
    ReadCloud([this](const std::string& failure, const CloudCopy& cloud, const CloudRowId* ids) {
        cloudBusy = false;
        if (!failure.empty()) {
            // The reason is itself a text key, so it can be shown directly.
            ShowMessage(failure);
            return;
        }
        if (messagePopup) messagePopup->SetActive(false);
        CloudChoice choice;
        choice.local = Summarise(GatherCloudCopy(), TextManager::Translate("CloudSavedNow"));
        choice.cloud = Summarise(cloud, CloudSavedText(ids));
        // The player may answer long after this callback has returned, so copy and row ids are
        // moved into shared storage that the answer keeps alive.
        auto copy = std::make_shared<CloudCopy>(cloud);
        auto rowIds = std::make_shared<std::array<CloudRowId, 3>>();
        for (int i = 0; i < 3; ++i) (*rowIds)[i] = ids[i];
        choice.yes = [this, copy, rowIds] { ApplyCloudCopy(*copy, rowIds->data()); };
        if (askCloudChoice) {
            askCloudChoice(choice);
        } else {
            // Without a dialog to ask through, the load goes ahead at once; the undo file is still
            // made.
            choice.yes();
        }
    });
}

void SaveManager::ApplyCloudCopy(const CloudCopy& c, const CloudRowId ids[3]) {
    if (!store) return;
    // The local save as it stands, kept for the undo; without it nothing is replaced.
    SaveAll();
    std::string error;
    // Exported after SaveAll, so the undo file also holds progress since the last save. This must
    // succeed before the first live value below is changed.
    if (!ExportSave(*store, BeforeLoadFile(*store), error)) {
        Log::Error("cloud load stopped: the local save could not be kept: " + error);
        ShowMessage("CloudUnable");
        return;
    }
    if (currentWave) currentWave->SetValue(c.currentWave);
    if (bossLevel) bossLevel->SetValue(c.bossLevel);
    Log::Debug("character started");
    // As in a local load, lists apply by position: 10 cloud entries on 12 rows set the first 10,
    // and the last 2 keep what they have on this device.
    if (evol) ApplyPrefix(*evol, c.opened, [](EvolData& row, bool v) { row.SetIsrewarded(v); });
    if (collected) collected->list = c.collected;
    if (cData) {
        cData->visualFlag = c.characterViusalFlag;
        cData->SetId(c.characterId);
        cData->SetVisualId(c.characterVisualId);
        cData->SetExpLevel(c.characterExpLevel);
    }
    Log::Debug("resource started");
    if (pixel) pixel->SetValue(BigInteger(c.pixel));
    if (whitePixel) whitePixel->SetValue(BigInteger(c.whitePixel));
    if (crystal) crystal->SetValue(BigInteger(c.crystal));
    Log::Debug("achieve started");
    if (achieveSheet)
        ApplyPrefix(*achieveSheet, c.achieveSheet,
                    [](AchieveSheetData& r, int32_t v) { r.SetLevel(v); });
    const size_t counters = std::min(c.achieveParams.size(), achieveParams.size());
    for (size_t i = 0; i < counters; ++i) {
        if (achieveParams[i]) achieveParams[i]->SetValue(c.achieveParams[i]);
    }
    if (tutorialSheet)
        ApplyPrefix(*tutorialSheet, c.tutorialCleared,
                    [](TutorialSheetData& r, bool v) { r.SetIsshown(v); });
    Log::Debug("ability started");
    if (abilitySheet)
        ApplyPrefix(*abilitySheet, c.abilitySheet, [](AbilitySheetData& r, int32_t v) {
            // The level goes in before the modifiers are reset, the same order as in
            // LoadAbilities.
            r.SetLevel(v);
            r.ResetMod();
            r.SetToDirty();
        });
    if (skillSheet)
        ApplyPrefix(*skillSheet, c.skillSheet, [](SkillSheetData& r, int32_t v) {
            // The cloud copy carries skill levels only, so the timings of this device stay as they
            // are.
            r.SetLevel(v);
            r.SetToDirty();
        });
    if (objects) {
        // Runs over the whole cloud list without comparing it with the number of objects, so
        // SetObjectLevel can be handed a row index the game does not have.
        for (size_t i = 0; i < c.objectInfoSheet.size(); ++i) {
            objects->SetObjectLevel(i, c.objectInfoSheet[i]);
            Log::Debug("object " + std::to_string(i) + " " + std::to_string(c.objectInfoSheet[i]));
        }
    }
    Log::Debug("relic started");
    if (relicSheet)
        ApplyPrefix(*relicSheet, c.relicSheet, [](RelicSheetData& r, int32_t v) {
            r.SetLevel(v);
            r.ResetModifiers();
        });
    Log::Debug("relic saved");

    engine::SaveStore::Batch batch(*store);
    SaveAll();
    // Must come after SaveAll, which has just written the slots of the replaced state under this
    // key. The live slots are not changed here; LoadRelics fills them from the store after the
    // restart.
    store->Save("unidentifiedRelics", c.unidentifiedRelics);
    // This device now holds the cloud rows: its next cloud save updates them, not new ones.
    for (int i = 0; i < 3; ++i) {
        store->Save(kIndateKeys[i], ids[i].inDate);
        store->Save(kVersionKeys[i], ids[i].version);
    }
    Check(batch.Commit());
    SaveBeforeRestart("CloudLoadSuccess");
}

void SaveManager::SaveBeforeRestart(const std::string& messageKey) {
    // Set before the restart, since the manager and its message box may not survive it. OnStart of
    // the next manager shows the text.
    MessageAfterRestart() = messageKey;
    // Ends the running tweens of this scene first, so none goes on working with objects that the
    // restart takes down.
    engine::KillAllTweens(GetScene());
    if (restart) restart();
}

bool SaveManager::CanUndoCloudLoad() const {
    std::error_code ignored;
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // file.
    return store && std::filesystem::exists(BeforeLoadFile(*store), ignored);
}

bool SaveManager::UndoCloudLoad() {
    if (!CanUndoCloudLoad()) {
        ShowMessage("CloudNothingToUndo");
        return false;
    }
    std::string error;
    const auto file = BeforeLoadFile(*store);
    // On failure the file stays in place, so the undo can be tried again.
    if (!ImportSave(*store, file, error)) {
        Log::Error("undo of the cloud load failed: " + error);
        ShowMessage("CloudUnable");
        return false;
    }
    std::error_code ignored;
    // Removed only after a successful import, so one cloud load can be undone once. The live state
    // is not touched: the restart reads the imported save through LoadAll.
    std::filesystem::remove(file, ignored);
    SaveBeforeRestart("CloudLoadUndone");
    return true;
}

}  // namespace pixling
