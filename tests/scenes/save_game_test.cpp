// The save as a player meets it: the real main scene restores what an earlier run kept, gives
// the welcome crystals once, sets a damaged save aside and says so, and moves the whole save in
// and out as one JSON document.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "economy/time_manager.h"
#include "numbers/ability_sheet.h"
#include "numbers/number_sheets.h"
#include "numbers/object_info_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/store/save_backups.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "presentation/sound_manager.h"
#include "presentation/text_manager.h"
#include "progression/achieve_sheet.h"
#include "progression/gotcha_popup.h"
#include "progression/tutorial_sheet.h"
#include "scenes/game_scene.h"
#include "services/save_keys.h"
#include "services/save_manager.h"
#include "services/save_transfer.h"

namespace pixling {
namespace {

namespace fs = std::filesystem;
using testing::GameScene;
using testing::ScratchSave;

// Looks the manager up at each call. It needs a running scene, and the reference must not be
// carried from one scene to the next.
SaveManager& Save() {
    return *SaveManager::instance;
}

// Every label text under `object`, joined (what the player reads on a popup).
std::string TextsOf(const engine::Object& object) {
    // Inactive labels are included, and the line break after each text keeps a search from
    // matching across two labels.
    std::string out;
    for (engine::Label* label : object.GetComponentsInChildren<engine::Label>(true)) {
        out += label->Text() + "\n";
    }
    return out;
}

// Gives null once the notice is gone, which the damaged save's test uses to see that OK closed it.
engine::Object* FindNotice(GameScene& game) {
    return game.Scene().Find("Notice");
}

// Both runs share one save file. The first ends with its block, so the second start reads what was
// really kept.
TEST(SaveGameTest, AFreshStartKeepsTheDesignValuesAndGrantsTheCrystalsOnce) {
    ScratchSave save("fresh", /*firstStart=*/true);
    {
        GameScene game(save);
        game.Frames(2);
        EXPECT_EQ(Save().crystal->Value(), BigInteger(SaveManager::kGrantCrystals));
        EXPECT_EQ(Save().pixel->Value(), BigInteger(0));
        EXPECT_EQ(Save().currentWave->Value(), 0);
        EXPECT_EQ(Save().cData->Id(), 0);
        // Design levels, as a second copy of the content has them.
        engine::Content fresh;
        RegisterNumberSheets(fresh);
        const auto* design = fresh.Get<AbilitySheet>(AbilitySheetData::kSheetPath);
        // The row counts must agree before the loop, which indexes both sheets with the same
        // number.
        ASSERT_EQ(design->size(), Save().abilitySheet->size());
        for (size_t i = 0; i < design->size(); ++i) {
            EXPECT_EQ((*Save().abilitySheet)[i].Level(), (*design)[i].Level()) << "row " << i;
        }
        auto* popup = game.Find<GotchaPopup>();
        ASSERT_NE(popup, nullptr);
        const std::string shown = TextsOf(popup->GetObject());
        EXPECT_NE(shown.find("Crystals!"), std::string::npos) << shown;
        EXPECT_NE(shown.find("5K crystals"), std::string::npos) << shown;
        EXPECT_NE(shown.find("+5K"), std::string::npos) << shown;
        // Kept at once with its mark, before any other save.
        EXPECT_TRUE(Save().store->Load("ErrorReward1", false));
        BigIntegerVariable stored;
        // The mark and the amount belong together: crystals without the mark would be granted
        // again at the next start, and a mark without the crystals would lose them.
        ASSERT_TRUE(Save().store->LoadInto("crystal", stored));
        EXPECT_EQ(stored.Value(), BigInteger(SaveManager::kGrantCrystals));
    }
    GameScene again(save);
    again.Frames(2);
    // The mark from the first run holds the popup back, and the amount below is still one grant,
    // not two.
    EXPECT_EQ(again.Find<GotchaPopup>(), nullptr);
    EXPECT_EQ(Save().crystal->Value(), BigInteger(SaveManager::kGrantCrystals));
}

// Gives every key of the table a value a fresh game would not have.
void PlayToDistinctValues(GameScene& game) {
    SaveManager& m = Save();
    // Times are set relative to the game's clock. The end times lie 100000 seconds or more ahead,
    // so the few frames played here and after the restart cannot reach them.
    const int32_t now = m.timer->CurrentTime();
    m.pixel->SetValue(BigInteger(123));
    // This is above 2^64, about 1.8e19, so it comes back whole only if no step on the way squeezes
    // it into a 64-bit number.
    m.whitePixel->SetValue(BigInteger("98765432109876543210"));
    m.crystal->SetValue(BigInteger(789));
    for (auto& row : m.achieveSheet->dataArray) row->SetLevel(2);
    for (size_t i = 0; i < m.achieveParams.size(); ++i) {
        // Gives 10, 20, 30 and so on: each parameter has its own value, so two that changed places
        // would show.
        m.achieveParams[i]->SetValue(static_cast<int32_t>(i + 1) * 10);
    }
    (*m.tutorialSheet)[0].SetIsshown(true);
    // Added to the level already there, so each row differs from its design level whatever that
    // is.
    for (auto& row : m.abilitySheet->dataArray) row->SetLevel(row->Level() + 2);
    for (auto& row : m.skillSheet->dataArray) {
        row->SetLevel(3);
        row->SetLastused(now - 5);
        row->SetLastended(now + 100000);
        row->SetIson(true);
    }
    auto* objects = game.Scene().GetContent().Get<ObjectInfoSheet>(ObjectInfoSheetData::kSheetPath);
    for (size_t id = 0; id < objects->size(); ++id) {
        ObjectInfoSheetData& row = (*objects)[id];
        row.SetCurrentlevel(3);
        // The offsets differ from those of the skills above (7 against 5 seconds, 200000 against
        // 100000), so a list restored into the wrong sheet would show.
        row.SetLastused(now - 7);
        row.SetLastended(now + 200000);
        // The spring (3) and the pots (6, 7) start every run resting: a pot's fruit is gone.
        row.SetIsactivated(id != 3 && id != 6 && id != 7);
    }
    (*m.relicSheet)[0].SetLevel(1);
    (*m.relicSheet)[0].ResetModifiers();
    m.lastCooked->SetValue(77);
    m.currentWave->SetValue(7);
    m.bossLevel->SetValue(2);
    m.cData->visualFlag = 4;
    m.cData->SetId(5);
    (*m.evol)[1].SetIsrewarded(true);
    m.timeScale->SetValue(2);
    m.lastChanged->SetValue(now);
    m.lastBacked->SetValue(now + 100000);
    m.lastADShownTimes->list = {11, 22, 33};
    // The language and the volumes are set through their own managers, as the options would do it.
    // The two volumes differ, so a mix-up of music and effects is noticed.
    TextManager::instance->LanguageChange(kKorean);
    SoundManager::instance->OnBGMVolumeChanged(0.5f);
    SoundManager::instance->OnEffectVolumeChanged(0.25f);
}

// Keys no part of this scene writes yet; their owners come later, and the save must keep them.
void StoreKeysOfLaterParts(engine::SaveStore& store) {
    store.Save("unidentifiedRelics", std::vector<int32_t>{1, 3});
    // Zero is a real start value here; only SaveManager::kNoCook stands for no identification.
    store.Save("cookStarted", 0);
    store.Save("itemIndate", std::string("item-1"));
    store.Save("stageIndate", std::string("stage-1"));
    store.Save("characterIndate", std::string("character-1"));
    store.Save("itemVersion", 3);
    store.Save("stageVersion", 3);
    store.Save("characterVersion", 3);
    store.Save("pendingWaveScore", 17);
    store.Save("control", 0);
    store.Save("push", true);
    store.Save("firstTutorial", true);
    store.Save("tutorialComplete", true);
    store.Save("testTimer", 42);
    store.Save("bossKey", BigIntegerVariable(BigInteger(999)));
    // The music volume is kept by its channel; a scene without a music channel cannot change it.
    if (!SoundManager::instance->bgm) store.Save("bgm", 0.35f);
}

// Compares two exports. The second run loads the save, writes it again from its live objects and
// exports that, so a value that is stored but wrongly loaded shows up as a difference.
TEST(SaveGameTest, ARestartRestoresEveryKey) {
    ScratchSave save("every-key");
    // Declared outside the block because the store it is taken from belongs to the first scene and
    // ends with it.
    nlohmann::json before;
    {
        GameScene game(save);
        game.Frames(2);
        PlayToDistinctValues(game);
        game.Frames(1);
        game.Quit();
        Save().SaveAll();
        // Comes after SaveAll and directly before the export, so that save cannot replace these
        // values before they are compared.
        StoreKeysOfLaterParts(*Save().store);
        before = ExportSaveDocument(*Save().store);
    }
    nlohmann::json after;
    {
        GameScene game(save);
        game.Frames(3);
        EXPECT_EQ(TextManager::instance->languageKey, kKorean);
        if (SoundManager::instance->bgm) {
            // The music's 0.5 is scaled by kMusicShare before it reaches the channel, while the
            // effect volume comes back as it was set.
            EXPECT_FLOAT_EQ(SoundManager::instance->BgmVolume(), 0.5f * SoundManager::kMusicShare);
        }
        EXPECT_FLOAT_EQ(SoundManager::instance->EffectVolume(), 0.25f);
        EXPECT_EQ(Save().KeptUnidentifiedRelics(), (std::vector<int32_t>{1, 3}));
        EXPECT_EQ(Save().KeptCookStarted(), 0);
        // Everything written again from what the objects now hold.
        Save().SaveAll();
        game.Quit();
        after = ExportSaveDocument(*Save().store);
    }
    // Seconds of the clock move on between the runs.
    const std::set<std::string> clockKeys = {"timer", "lastExit", "totalTimer"};
    // The level display is recomputed from the pixel progress at start, not restored.
    before["characterData"].erase("expLevel");
    after["characterData"].erase("expLevel");
    // Some field-object kinds (springs, pots) always start resting: their switch is the
    // game's rule at start, not a stored value; their levels and times must come back.
    for (nlohmann::json* doc : {&before, &after}) {
        // The switch is stored twice, in each row of the sheet and as the list objectIsOn, so both
        // have to go from both documents.
        for (auto& row : (*doc)["objectInfoSheet"]["rows"]) row.erase("isactivated");
        doc->erase("objectIsOn");
    }
    const std::set<std::string> startRule = {"objectIsOn"};
    // The loop runs over the table of keys, so a key added there is checked without a change here,
    // and the test fails until the first run writes it.
    for (const SaveKey& key : AllSaveKeys()) {
        SCOPED_TRACE(key.name);
        if (startRule.count(key.name)) continue;
        ASSERT_TRUE(before.contains(key.name)) << "the first run never wrote it";
        ASSERT_TRUE(after.contains(key.name));
        // Clock keys only have to exist. For the total play time the check after the loop also
        // asks that it never runs backwards.
        if (clockKeys.count(key.name)) continue;
        EXPECT_EQ(after[key.name], before[key.name]);
    }
    EXPECT_GE(after["totalTimer"].get<int>(), before["totalTimer"].get<int>());
}

// Each of the three moments gets a new pixel value first, so an earlier save cannot answer for a
// later one.
TEST(SaveGameTest, QuitFocusLossAndEveryThirtySecondsOfPlaySaveTheProgress) {
    ScratchSave save("moments");
    GameScene game(save);
    game.Frames(2);
    // Loads into a new variable each time, so the result comes from the store and not from the
    // live pixels.
    auto storedPixels = [] {
        BigIntegerVariable stored;
        Save().store->LoadInto("pixel", stored);
        return stored.Value();
    };
    Save().pixel->SetValue(BigInteger(11));
    game.Focus(false);
    EXPECT_EQ(storedPixels(), BigInteger(11));
    Save().pixel->SetValue(BigInteger(12));
    // One second longer than the interval, so an autosave falls within this time wherever the
    // current interval began.
    game.Seconds(SaveManager::kAutosaveSeconds + 1);
    // Not an exact comparison, since the game plays on during these seconds and may add pixels.
    // Before the quit below no frame passes, so there the value must match exactly.
    EXPECT_GE(storedPixels(), BigInteger(12));
    Save().pixel->SetValue(BigInteger(1300));
    game.Quit();
    EXPECT_EQ(storedPixels(), BigInteger(1300));
}

// A relic slot stand-in that records what the load asks of it, as the relic holders will.
class RecordedSlots final : public RelicSlots {
public:
    // Filled by the load and handed back by OccupiedHolders, so a later save writes what the load
    // placed.
    std::vector<int32_t> placed;
    std::vector<int32_t> identifying;
    std::vector<int32_t> OccupiedHolders() const override { return placed; }
    // Answers with the last start it was given, or with kNoCook if there was none. The save on
    // exit can therefore write back the stored value.
    int32_t CookStarted() const override {
        return identifying.empty() ? SaveManager::kNoCook : identifying.back();
    }
    void InstantiateUR(int32_t holder) override { placed.push_back(holder); }
    void InstantiateUROnIdentifier(int32_t started) override { identifying.push_back(started); }
};

TEST(SaveGameTest, CookStartedMinusTenPlacesNoRelicAndAnyOtherValueIsPassedOn) {
    // The values around the marker show that it is one exact number: 0, -5 and -11 count as starts
    // just like 1234567, so neither zero nor a negative sign may be taken for "none".
    for (int32_t stored : {SaveManager::kNoCook, 0, -5, -11, 1234567}) {
        SCOPED_TRACE(stored);
        ScratchSave save("cook");
        {
            engine::SaveStore store(save.Path());
            store.Save("cookStarted", stored);
            // Out of order on purpose for the check below: a load that sorted the holders would
            // place 1 before 3.
            store.Save("unidentifiedRelics", std::vector<int32_t>{3, 1});
        }
        GameScene game(save);
        game.Frames(1);
        EXPECT_EQ(Save().KeptCookStarted(), stored);
        RecordedSlots slots;
        // Set only after the first load, so the records hold just what the LoadAll below asks for.
        Save().relicSlots = &slots;
        Save().LoadAll();  // as after a cloud load, now with the holders in place
        EXPECT_EQ(slots.placed, (std::vector<int32_t>{3, 1}));  // in stored order
        if (stored == SaveManager::kNoCook) {
            EXPECT_TRUE(slots.identifying.empty());
        } else {
            EXPECT_EQ(slots.identifying, std::vector<int32_t>{stored});
        }
        Save().SaveOnExit();
        // The default of 1 is none of the values tried, so a key that was not written fails here
        // too.
        EXPECT_EQ(Save().store->Load("cookStarted", 1), stored);
        // The slots are destroyed before the game, which was declared earlier; without this the
        // manager would hold a dangling pointer while the scene is taken down.
        Save().relicSlots = nullptr;
    }
}

TEST(SaveGameTest, ALevelZeroRowGetsItsLevelButNoModifiers) {
    // Starts a scene on a save with the given relic levels and returns how many modifiers the
    // attack has. The count is copied out before the scene ends.
    auto atkModifiers = [](const std::vector<int32_t>& relicLevels) {
        ScratchSave save("level-zero");
        engine::SaveStore(save.Path()).Save("relicSheet", relicLevels);
        GameScene game(save);
        game.Frames(1);
        EXPECT_EQ((*Save().relicSheet)[0].Level(), relicLevels[0]);
        return Save().abilitySheet->FindWithType(AbilityType::ATK)->Modifiers().size();
    };
    // The count at level 0 serves as the base, so the test need not know how many modifiers the
    // design gives.
    const size_t design = atkModifiers({0});
    EXPECT_EQ(atkModifiers({1}), design + 1);  // the first relic targets the attack
    // Level 0 once more after level 1: the modifier of the scene before must not linger in the
    // next one.
    EXPECT_EQ(atkModifiers({0}), design);
}

TEST(SaveGameTest, AStoredListOfAnotherLengthAppliesTheCommonPrefix) {
    ScratchSave save("prefix");
    engine::Content fresh;
    RegisterNumberSheets(fresh);
    const auto* design = fresh.Get<AbilitySheet>(AbilitySheetData::kSheetPath);
    const size_t rows = design->size();
    {
        engine::SaveStore store(save.Path());
        // The scene opens the file only after this block, when the store is closed and all the
        // lists are in it.
        store.Save("abilitySheet", std::vector<int32_t>{9});       // shorter: one row
        store.Save("achieveSheet", std::vector<int32_t>(100, 4));  // longer than the sheet
        store.Save("opened", std::vector<bool>{true});
        store.Save("tutorialCleared", std::vector<bool>{true, true});
        // The four skill lists are applied as one group, up to the shortest. Their lengths are 1,
        // 3, 3 and 3, so only row 0 is restored: it gets level 5 and last use 1, while row 1 keeps
        // 0 instead of the stored 2.
        store.Save("skillLevel", std::vector<int32_t>{5});
        store.Save("skillLastUsed", std::vector<int32_t>{1, 2, 3});
        store.Save("skillLastEnded", std::vector<int32_t>{4, 5, 6});
        store.Save("skillIsOn", std::vector<bool>{false, false, false});
    }
    GameScene game(save);
    game.Frames(1);
    SaveManager& m = Save();
    EXPECT_EQ((*m.abilitySheet)[0].Level(), 9);
    // Rows past the end of the stored list keep the design level; they are neither cleared nor
    // filled with the last value.
    for (size_t i = 1; i < rows; ++i) EXPECT_EQ((*m.abilitySheet)[i].Level(), (*design)[i].Level());
    for (auto& row : m.achieveSheet->dataArray) EXPECT_EQ(row->Level(), 4);
    EXPECT_TRUE((*m.evol)[0].Isrewarded());
    // One entry was stored for this list, so the second row stays as it was. The tutorial list has
    // two entries, so there the third row is the first one left alone.
    EXPECT_FALSE((*m.evol)[1].Isrewarded());
    EXPECT_TRUE((*m.tutorialSheet)[1].Isshown());
    EXPECT_FALSE((*m.tutorialSheet)[2].Isshown());
    EXPECT_EQ((*m.skillSheet)[0].Level(), 5);
    EXPECT_EQ((*m.skillSheet)[0].Lastused(), 1);
    EXPECT_EQ((*m.skillSheet)[1].Lastused(), 0);  // beyond the shortest list of the four
}

TEST(SaveGameTest, ADamagedSaveIsSetAsideAndThePlayerIsTold) {
    for (bool withBackup : {false, true}) {
        SCOPED_TRACE(withBackup ? "with a backup" : "without a backup");
        ScratchSave save("damaged");
        if (withBackup) {
            // The good save is made at a path of its own, while its backup is filed under the path
            // of the save that will be damaged.
            const fs::path kept = save.Path().string() + ".kept";
            {
                engine::SaveStore good(kept);
                IntegerVariable wave;
                wave.SetValue(5);
                good.Save("currentWave", wave);
                // Marks the welcome crystals as already given, so the restored game does not grant
                // them again.
                good.Save("ErrorReward1", true);
                ASSERT_TRUE(engine::SaveBackups(save.Path()).Make(good, 1767000000));
            }
            // SQLite may leave -wal and -shm files beside a database. Removing all three leaves
            // the backup as the only source of wave 5; a file that is not there is no error for
            // fs::remove.
            for (const char* extra : {"", "-wal", "-shm"}) fs::remove(kept.string() + extra);
        }
        save.Remove();
        // SQLite knows a database by its header, which this text lacks. The stream is a temporary,
        // so the bytes are written out before the scene opens the file.
        std::ofstream(save.Path()) << "this is no database, only some bytes of a broken disk";
        {
            GameScene game(save);
            game.Frames(2);
            engine::Object* notice = FindNotice(game);
            ASSERT_NE(notice, nullptr);
            const std::string text = TextsOf(*notice);
            EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
            EXPECT_NE(text.find(".corrupt-"), std::string::npos) << text;
            if (withBackup) {
                EXPECT_NE(text.find("backup"), std::string::npos) << text;
                // Wave 5 exists only in the backup, so this tells a restored save from a new game,
                // which starts at 0.
                EXPECT_EQ(Save().currentWave->Value(), 5);
            } else {
                EXPECT_NE(text.find("new game"), std::string::npos) << text;
                EXPECT_EQ(Save().currentWave->Value(), 0);
            }
            // OK closes it.
            notice->FindChild("Panel")->FindChild("OK")->GetComponent<engine::Button>()->Click();
            // The notice is looked up again by name after this frame; the old pointer must not be
            // used any more.
            game.Frames(1);
            EXPECT_EQ(FindNotice(game), nullptr);
        }
        // The damaged bytes were kept, not written over.
        bool keptAside = false;
        for (const auto& item : fs::directory_iterator(save.Path().parent_path())) {
            const std::string name = item.path().filename().string();
            // With position 0, rfind matches only at the very start, so the save itself and its
            // other side files are skipped.
            if (name.rfind(save.Path().filename().string() + ".corrupt-", 0) != 0) continue;
            std::ifstream in(item.path());
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            // One file with the damaged bytes is enough, so other files set aside in the folder do
            // not spoil the result.
            keptAside = keptAside || bytes.find("broken disk") != std::string::npos;
        }
        EXPECT_TRUE(keptAside);
    }
}

// The scene is put together by hand here, because the save path has to come from the environment
// variable and point below a plain file. The variable must be set before the build, which opens
// the save.
TEST(SaveGameTest, ASaveThatCannotBeWrittenIsToldOnceAndNothingClaimsItWasLoaded) {
    // A save whose folder cannot be made: a plain file stands where the folder should be.
    ScratchSave blocker("blocker");
    std::ofstream(blocker.Path()) << "a file, not a folder";
    ::setenv("PIXLING_SAVE", (blocker.Path() / "save.db").c_str(), 1);
    engine::WindowOptions window;
    engine::Display::Install(engine::MakeNullVideo(window), window);
    engine::Content content;
    engine::FixedClock clock;
    engine::Application app;
    engine::Scene scene(content, clock);
    // Capturing starts before the build, since the messages about loading are written while the
    // scene is built.
    engine::Log::Capture(true);
    scene.Build([&] { BuildMainScene(scene, app); });
    for (int i = 0; i < 3; ++i) scene.Frame(1.0f / 60);
    // Copied before capturing is switched off, as the checks on the text come later.
    const std::string log = engine::Log::Captured();
    engine::Log::Capture(false);
    engine::Object* notice = scene.Find("Notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(TextsOf(*notice).find("cannot be saved"), std::string::npos) << TextsOf(*notice);
    EXPECT_EQ(log.find("is loaded"), std::string::npos) << log;
    EXPECT_NE(log.find("will not be saved"), std::string::npos) << log;
    // No welcome gift that could not be kept: it would come again at every start.
    EXPECT_EQ(scene.FindComponent<GotchaPopup>(), nullptr);
    // Saving goes on being tried without a second notice.
    SaveManager::instance->SaveOnExit();
    scene.Frame(1.0f / 60);
    // Counts labels over all the roots, because a search by name would give one notice even if
    // there were two.
    int notices = 0;
    for (engine::Object* root : scene.Roots()) {
        for (engine::Label* l : root->GetComponentsInChildren<engine::Label>(true)) {
            notices += l->Text().find("cannot be saved") != std::string::npos;
        }
    }
    EXPECT_EQ(notices, 1);
    // The objects are destroyed and one more frame is run while the content, the clock and the
    // application they use still exist.
    scene.Build([&] {
        for (engine::Object* root : scene.Roots()) scene.Destroy(root);
    });
    scene.Frame(1.0f / 60);
    ::unsetenv("PIXLING_SAVE");
}

TEST(SaveGameTest, ASaveThatFailsLaterIsToldOnceAndTriedAgain) {
    ScratchSave save("locked");
    GameScene game(save);
    game.Frames(2);
    // Another program holds the file's write lock (as a full disk or a lost folder would make
    // every write fail).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(save.Path().c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the write lock at once. A plain BEGIN would wait for its first statement,
    // and the saves below would go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Save().pixel->SetValue(BigInteger(77));
    Save().SaveOnExit();
    // A second save that fails in the same way, so that a notice for each failure would be counted
    // as two.
    Save().SaveResources();
    game.Frames(1);
    EXPECT_TRUE(Save().SaveHasFailed());
    int notices = 0;
    for (engine::Object* root : game.Scene().Roots()) {
        for (engine::Label* l : root->GetComponentsInChildren<engine::Label>(true)) {
            notices += l->Text().find("cannot be saved") != std::string::npos;
        }
    }
    EXPECT_EQ(notices, 1);
    // Frees the lock without changing the file, so what is read afterwards was written by the game
    // alone.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The next save moment writes what the failed ones could not.
    Save().SaveResources();
    BigIntegerVariable stored;
    ASSERT_TRUE(Save().store->LoadInto("pixel", stored));
    // The 77 was set while the file was locked and not again since, so the later save must have
    // written the value the failed ones left behind.
    EXPECT_EQ(stored.Value(), BigInteger(77));
}

TEST(SaveGameTest, ExportThenImportGivesTheSameSave) {
    ScratchSave played("export");
    {
        GameScene game(played);
        game.Frames(2);
        PlayToDistinctValues(game);
        Save().SaveAll();
        game.Quit();
    }
    const fs::path document = played.Path().string() + ".json";
    std::string error;
    nlohmann::json exported;
    {
        // Opened without a scene, after the game that played it has closed, so nothing changes the
        // save between the file export and the document kept for comparison.
        engine::SaveStore store(played.Path());
        ASSERT_TRUE(ExportSave(store, document, error)) << error;
        exported = ExportSaveDocument(store);
    }
    ScratchSave other("import");
    {
        engine::SaveStore store(other.Path());
        ASSERT_TRUE(ImportSave(store, document, error)) << error;
        // The receiving save was never played. Equal documents show that each exported key arrived
        // and that nothing was added.
        EXPECT_EQ(ExportSaveDocument(store), exported);
    }
    GameScene game(other);
    game.Frames(1);
    // The imported save must also work in a real start; 7 and the 20-digit number are the values
    // PlayToDistinctValues set in the other save.
    EXPECT_EQ(Save().currentWave->Value(), 7);
    EXPECT_EQ(Save().whitePixel->Value(), BigInteger("98765432109876543210"));
    fs::remove(document);
}

TEST(SaveGameTest, ABadImportChangesNothingAndNamesTheKey) {
    struct Case {
        const char* what;
        std::string document;
        std::string named;  // in the message
    };
    // Some cases are chosen to slip past a careless check. The unknown key follows a valid wave of
    // 3, which must not be written either. 4294967296 is 2^32 and would become a harmless-looking
    // 0 if cut to 32 bits. List entries are counted from 0, so the true in [1, 2, true] is entry
    // 2. In the group of four lists, the one with a single entry is named, as the others have two.
    const std::vector<Case> cases = {
        {"not JSON", "{\"currentWave\": ", "not valid JSON"},
        {"too large a number", "{\"cookStarted\": 1e999}", "not valid JSON"},
        {"not an object", "[1, 2]", "one JSON object"},
        {"an unknown key", "{\"currentWave\": {\"value\": 3}, \"cheat\": 1}", "\"cheat\""},
        {"a wrong type", "{\"currentWave\": {\"value\": \"seven\"}}", "\"currentWave\""},
        {"beyond 32 bits", "{\"cookStarted\": 4294967296}", "\"cookStarted\""},
        {"a list entry", "{\"abilitySheet\": [1, 2, true]}", "\"abilitySheet\": entry 2"},
        {"a big number", "{\"pixel\": {\"sValue\": \"1\", \"value\": 12}}", "\"pixel\""},
        {"the character", "{\"characterData\": {\"id\": 1}}", "\"characterData\""},
        {"lists of one group",
         "{\"skillLevel\": [1, 2], \"skillLastUsed\": [1], \"skillLastEnded\": [1, 2], "
         "\"skillIsOn\": [true, false]}",
         "\"skillLastUsed\""},
        {"a missing list of a group", "{\"objectLevel\": [1]}", "is missing"},
        {"a volume", "{\"bgm\": \"loud\"}", "\"bgm\""},
    };
    ScratchSave save("bad-import");
    {
        engine::SaveStore store(save.Path());
        IntegerVariable wave;
        // Differs from the 3 in the unknown-key case, so an import applied in part would be
        // noticed.
        wave.SetValue(4);
        store.Save("currentWave", wave);
    }
    const fs::path file = save.Path().string() + ".json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(file, std::ios::trunc) << c.document;
        engine::SaveStore store(save.Path());
        // The whole document is compared, not just the wave, so a stray write to another key is
        // caught as well.
        const nlohmann::json before = ExportSaveDocument(store);
        std::string error;
        EXPECT_FALSE(ImportSave(store, file, error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(ExportSaveDocument(store), before);
    }
    fs::remove(file);
    GameScene game(save);
    game.Frames(1);
    // After all the refused imports the save still starts a game with the wave stored at the
    // beginning.
    EXPECT_EQ(Save().currentWave->Value(), 4);
}

}  // namespace
}  // namespace pixling
