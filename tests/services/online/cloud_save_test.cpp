// The cloud copy as players meet it, in the real main scene against a real pixling-backend on
// loopback. Two devices of one player are two save files signed in with the same device
// account (one settings folder).

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <regex>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "numbers/ability_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "progression/achieve_sheet.h"

#include "numbers/value_assets.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "services/cloud_copy.h"
#include "services/prompts.h"
#include "services/save_manager.h"
#include "services/save_transfer.h"
#include "tests/scenes/shop_helpers.h"
#include "tests/server/test_server.h"
#include "tests/services/online/online_game.h"

namespace pixling::testing {
namespace {

using backend::testing::TestServer;

SaveManager& Save(GameScene& game) {
    return *game.Find<SaveManager>();
}

std::string Text(const std::string& key) {
    return TextManager::instance->GetText(key);
}

bool SignedIn(GameScene& game) {
    return FramesUntil(game, [&] { return Manager(game).LoggedIn(); });
}

// What the message box shows now ("" when hidden).
std::string Message(GameScene& game) {
    SaveManager& save = Save(game);
    if (!save.messagePopup || !save.messagePopup->ActiveInHierarchy()) return "";
    return save.messageText->Text();
}

bool WaitForMessage(GameScene& game, const std::string& key) {
    return FramesUntil(game, [&] { return Message(game) == Text(key); });
}

// Saves to the cloud and waits for the success message, then a frame more for the row ids to
// be stored.
bool SavedToCloud(GameScene& game) {
    Save(game).CloudSave();
    if (!WaitForMessage(game, "CloudSaveSuccess")) return false;
    game.Frames(1);
    return true;
}

CloudPopup& Prompt(GameScene& game) {
    // By name: the exit prompt is a CloudPopup too.
    return *FindAny(game.Scene(), "CloudPopup")->GetComponent<CloudPopup>();
}

bool PromptShown(GameScene& game) {
    return Prompt(game).GetObject().ActiveInHierarchy();
}

void Answer(GameScene& game, bool yes) {
    CloudPopup& prompt = Prompt(game);
    game.Tap(ScreenPointOf((yes ? prompt.yesButton : prompt.noButton)->GetObject()));
}

nlohmann::json ReadRows(const char* table) {
    nlohmann::json rows;
    bool done = false;
    engine::BackendClient::Shared()->ReadRows(table, [&](const engine::ServiceResult& r) {
        rows = r.json.value("rows", nlohmann::json::array());
        done = true;
    });
    engine::BackendClient::Shared()->WaitIdle();
    engine::BackendClient::Shared()->DeliverResults();
    EXPECT_TRUE(done);
    return rows;
}

// A distinctive state in every column of the three rows.
void Progress(GameScene& game) {
    SaveManager& s = Save(game);
    // Few pixels: the character must not evolve on the way.
    s.pixel->SetValue(BigInteger(5));
    s.whitePixel->SetValue(BigInteger("123456789012345678901234567890"));
    s.crystal->SetValue(BigInteger(4321));
    s.achieveSheet->dataArray[1]->SetLevel(3);
    for (size_t i = 0; i < s.achieveParams.size(); ++i) {
        s.achieveParams[i]->SetValue(static_cast<int32_t>(10 + i));
    }
    s.evol->dataArray[2]->SetIsrewarded(true);
    s.abilitySheet->dataArray[0]->SetLevel(17);
    s.skillSheet->dataArray[1]->SetLevel(4);
    s.objects->SetObjectLevel(2, 6);
    s.relicSheet->dataArray[3]->SetLevel(2);
    s.currentWave->SetValue(42);
    s.bossLevel->SetValue(5);
    s.cData->visualFlag = 4;
    s.cData->SetId(6);
    s.cData->SetVisualId(6);
    s.collected->list = {0, 4, 5, 6};
}

void ExpectProgress(GameScene& game) {
    SaveManager& s = Save(game);
    EXPECT_EQ(s.pixel->Value(), BigInteger(5));
    EXPECT_EQ(s.whitePixel->Value(), BigInteger("123456789012345678901234567890"));
    EXPECT_EQ(s.crystal->Value(), BigInteger(4321));
    EXPECT_EQ(s.achieveSheet->dataArray[1]->Level(), 3);
    for (size_t i = 0; i < s.achieveParams.size(); ++i) {
        EXPECT_EQ(s.achieveParams[i]->Value(), static_cast<int32_t>(10 + i)) << "counter " << i;
    }
    EXPECT_TRUE(s.evol->dataArray[2]->Isrewarded());
    EXPECT_EQ(s.abilitySheet->dataArray[0]->Level(), 17);
    EXPECT_EQ(s.skillSheet->dataArray[1]->Level(), 4);
    EXPECT_EQ(s.objects->ObjectLevels()[2], 6);
    EXPECT_EQ(s.relicSheet->dataArray[3]->Level(), 2);
    EXPECT_EQ(s.currentWave->Value(), 42);
    EXPECT_EQ(s.bossLevel->Value(), 5);
    EXPECT_EQ(s.cData->Id(), 6);
    EXPECT_EQ(s.cData->visualFlag, 4);
    EXPECT_EQ(s.cData->VisualId(), 6);
    EXPECT_EQ(s.collected->list, (std::vector<int32_t>{0, 4, 5, 6}));
}

// One device signed in to a backend of the test's own (members build in this order).
struct OnlineGame {
    TestServer server;
    OnlineEnvironment environment{server.Port()};
    ScratchSave file;
    GameScene game{file};
};

std::string Indate(const ScratchSave& file, int table) {
    engine::SaveStore store(file.Path());
    return store.Load(kIndateKeys[table], "");
}

TEST(CloudSave, TheFirstSaveInsertsTheRowsTheNextUpdatesThem) {
    OnlineGame online;
    GameScene& game = online.game;
    ASSERT_TRUE(SignedIn(game));
    SaveManager& save = Save(game);

    save.CloudSave();
    EXPECT_EQ(Message(game), Text("OnCloudSave"));
    ASSERT_TRUE(WaitForMessage(game, "CloudSaveSuccess"));
    game.Frames(1);
    std::string ids[3];
    for (int i = 0; i < 3; ++i) {
        ids[i] = Indate(online.file, i);
        EXPECT_FALSE(ids[i].empty()) << kCloudTables[i];
        EXPECT_EQ(ReadRows(kCloudTables[i]).size(), 1u);
    }
    // The message goes after two seconds of real time, even with the game time stopped.
    game.Seconds(2.1f);
    EXPECT_EQ(Message(game), "");

    save.currentWave->SetValue(9);
    ASSERT_TRUE(SavedToCloud(game));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Indate(online.file, i), ids[i]);
        EXPECT_EQ(ReadRows(kCloudTables[i]).size(), 1u) << "updated, not inserted again";
    }
    EXPECT_EQ(ReadRows("stage")[0]["currentWave"]["N"], "9");
    EXPECT_EQ(ReadRows("stage")[0]["version"]["N"], "2");
}

TEST(CloudSave, AFailedRowWriteShowsCloudUnableAndKeepsTheLocalSave) {
    OnlineGame online;
    GameScene& game = online.game;
    ASSERT_TRUE(SignedIn(game));
    SaveManager& save = Save(game);
    ASSERT_TRUE(SavedToCloud(game));
    // The stage row is gone at the backend (another install, a reset): its update fails.
    const std::string missing(32, 'a');
    save.store->Save("stageIndate", missing);
    save.currentWave->SetValue(12);

    save.CloudSave();
    ASSERT_TRUE(WaitForMessage(game, "CloudUnable"));
    engine::BackendClient::Shared()->WaitIdle();
    game.Frames(3);
    EXPECT_NE(Message(game), Text("CloudSaveSuccess"));
    EXPECT_EQ(save.store->Load("stageIndate", ""), missing);
    EXPECT_EQ(save.store->Load("currentWave", IntegerVariable{}).Value(), 12)
        << "the local save was made";
}

TEST(CloudSave, OneMissingRowIdInsertsAllThreeAgain) {
    OnlineGame online;
    GameScene& game = online.game;
    ASSERT_TRUE(SignedIn(game));
    SaveManager& save = Save(game);
    ASSERT_TRUE(SavedToCloud(game));
    const std::string item = save.store->Load("itemIndate", "");
    save.store->Delete("characterIndate");
    ASSERT_TRUE(SavedToCloud(game));
    EXPECT_NE(save.store->Load("itemIndate", ""), item);
    EXPECT_FALSE(save.store->Load("characterIndate", "").empty());
    EXPECT_EQ(ReadRows("item").size(), 2u);
}

// The player's way in: Settings, "Cloud save", Yes; the outcome is told in the player's
// language, and a save that cannot be made is never told as made.
constexpr engine::Vec2 kSettingsButton{632, 1126};
constexpr engine::Vec2 kCloudSaveButton{135, 52};

void SaveFromSettings(GameScene& game) {
    game.Tap(kSettingsButton);
    game.Tap(kCloudSaveButton);
    ASSERT_TRUE(PromptShown(game));
    Answer(game, true);
}

TEST(CloudSave, FromTheSettingsTheOutcomeIsToldInThePlayersLanguage) {
    for (int32_t language : {kEnglish, kKorean, kJapanese}) {
        {
            OnlineGame online;
            GameScene& game = online.game;
            ASSERT_TRUE(SignedIn(game));
            TextManager::instance->LanguageChange(language);
            SaveFromSettings(game);
            ASSERT_TRUE(WaitForMessage(game, "CloudSaveSuccess")) << language;
            EXPECT_EQ(ReadRows("stage").size(), 1u);
        }
        {
            ReservedPort away;
            OnlineEnvironment offline(away.Port());
            ScratchSave file;
            GameScene game(file);
            game.Frames(10);
            TextManager::instance->LanguageChange(language);
            SaveFromSettings(game);
            EXPECT_EQ(Message(game), Text("CloudUnable")) << language;
            for (int i = 0; i < 30; ++i) {
                game.Frames(1);
                EXPECT_NE(Message(game), Text("CloudSaveSuccess"));
            }
            EXPECT_FALSE(Save(game).store->HasKey("itemIndate"));
        }
    }
}

TEST(CloudSave, WithoutTheBackendBothDirectionsSayCloudUnableAndChangeNothing) {
    ReservedPort away;
    OnlineEnvironment online(away.Port());
    ScratchSave file;
    GameScene game(file);
    game.Frames(10);
    SaveManager& save = Save(game);
    save.currentWave->SetValue(7);
    for (bool load : {false, true}) {
        load ? save.CloudLoad() : save.CloudSave();
        EXPECT_EQ(Message(game), Text("CloudUnable"));
        game.Frames(1);
        EXPECT_FALSE(PromptShown(game));
        EXPECT_EQ(save.currentWave->Value(), 7);
        EXPECT_TRUE(game.App().PendingScene().empty());
    }
    EXPECT_FALSE(save.store->HasKey("itemIndate"));
}

TEST(CloudSave, LoadingWithNoCloudCopySaysSoAndPlayGoesOn) {
    OnlineGame online;
    GameScene& game = online.game;
    ASSERT_TRUE(SignedIn(game));
    Save(game).CloudLoad();
    ASSERT_TRUE(WaitForMessage(game, "NoCloudData"));
    EXPECT_FALSE(PromptShown(game));
    EXPECT_TRUE(game.App().PendingScene().empty());
}

// Device A saves; device B loads it, seeing both copies first; every column comes back; the
// load is undone exactly; B saves, and A's next save meets the conflict and keeps B's copy
// until the player chooses to overwrite it.
TEST(CloudSave, TwoDevicesLoadUndoAndConflict) {
    TestServer server;
    OnlineEnvironment online(server.Port());
    ScratchSave deviceA, deviceB;
    {
        GameScene a(deviceA);
        ASSERT_TRUE(SignedIn(a));
        Progress(a);
        ASSERT_TRUE(SavedToCloud(a));
    }
    {
        // B has played a little (and been started before, so its start-up rules have run).
        GameScene b(deviceB);
        Save(b).currentWave->SetValue(3);
        Save(b).SaveAll();
    }
    nlohmann::json beforeLoad;
    {
        GameScene b(deviceB);
        ASSERT_TRUE(SignedIn(b));
        Save(b).SaveAll();
        beforeLoad = ExportSaveDocument(*Save(b).store);
        Save(b).CloudLoad();
        ASSERT_TRUE(FramesUntil(b, [&] { return PromptShown(b); }));
        const std::string question = Prompt(b).infoText->Text();
        // Counted from 1, as the game screen and --backups show them: B is at wave index 3 with
        // form 0, the cloud copy at wave index 42 with form 6.
        EXPECT_NE(question.find("form 1, wave 4,"), std::string::npos) << question;
        EXPECT_NE(question.find("form 7, wave 43,"), std::string::npos) << question;
        EXPECT_NE(question.find("4.32K"), std::string::npos) << question;
        // No: nothing changes.
        Answer(b, false);
        EXPECT_FALSE(PromptShown(b));
        EXPECT_EQ(Save(b).currentWave->Value(), 3);
        EXPECT_TRUE(b.App().PendingScene().empty());

        Save(b).CloudLoad();
        ASSERT_TRUE(FramesUntil(b, [&] { return PromptShown(b); }));
        Answer(b, true);
        EXPECT_EQ(b.App().PendingScene(), "greeting");
    }
    {
        GameScene b(deviceB);
        ExpectProgress(b);
        b.Frames(2);
        EXPECT_EQ(Message(b), Text("CloudLoadSuccess"));
        EXPECT_TRUE(Save(b).CanUndoCloudLoad());
        EXPECT_TRUE(Save(b).UndoCloudLoad());
        EXPECT_EQ(b.App().PendingScene(), "greeting");
    }
    {
        GameScene b(deviceB);
        EXPECT_EQ(Save(b).currentWave->Value(), 3);
        nlohmann::json now = ExportSaveDocument(*Save(b).store);
        // The start records the current look as collected (look 0 of a new player).
        for (const auto& look : beforeLoad["collected"]["list"]) {
            EXPECT_NE(
                std::find(now["collected"]["list"].begin(), now["collected"]["list"].end(), look),
                now["collected"]["list"].end());
        }
        for (const char* changing : {"timer", "lastExit", "totalTimer", "collected"}) {
            now.erase(changing);
            beforeLoad.erase(changing);
        }
        EXPECT_EQ(now, beforeLoad) << "the undo restores the earlier local save";
        EXPECT_FALSE(Save(b).CanUndoCloudLoad());
    }
    {
        // B loads again for good, plays and saves.
        GameScene b(deviceB);
        ASSERT_TRUE(SignedIn(b));
        Save(b).CloudLoad();
        ASSERT_TRUE(FramesUntil(b, [&] { return PromptShown(b); }));
        Answer(b, true);
    }
    {
        GameScene b(deviceB);
        ASSERT_TRUE(SignedIn(b));
        Save(b).currentWave->SetValue(50);
        ASSERT_TRUE(SavedToCloud(b));
        EXPECT_EQ(ReadRows("item").size(), 1u) << "B updates the rows it loaded";
    }
    {
        GameScene a(deviceA);
        ASSERT_TRUE(SignedIn(a));
        Save(a).currentWave->SetValue(44);
        Save(a).CloudSave();
        ASSERT_TRUE(FramesUntil(a, [&] { return PromptShown(a); }));
        const std::string question = Prompt(a).infoText->Text();
        EXPECT_NE(question.find("wave 45,"), std::string::npos) << question;
        EXPECT_NE(question.find("wave 51,"), std::string::npos) << question;
        Answer(a, false);
        EXPECT_EQ(Message(a), Text("CloudKept")) << "the player is told nothing was saved";
        a.Frames(2);
        EXPECT_EQ(ReadRows("stage")[0]["currentWave"]["N"], "50") << "B's copy stays";

        Save(a).CloudSave();
        ASSERT_TRUE(FramesUntil(a, [&] { return PromptShown(a); }));
        Answer(a, true);
        ASSERT_TRUE(WaitForMessage(a, "CloudSaveSuccess"));
        EXPECT_EQ(ReadRows("stage")[0]["currentWave"]["N"], "44") << "the player chose A's";
    }
}

// The question as the player reads it: the font changes of Korean and Japanese left out.
std::string Shown(const std::string& text) {
    return std::regex_replace(text, std::regex("<font=[^>]*>"), "");
}

// Sets when the backend says the player's rows were written (0: a row the backend has no time
// of, as from an older backend).
void SetSavedAt(TestServer& server, int64_t seconds) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((server.Config().dataDir / "backend.db").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    const std::string sql = "UPDATE table_rows SET updated_at = " + std::to_string(seconds);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The load question says when the cloud copy was saved, as a date and time of the player's
// time zone written the way the player's language writes them.
TEST(CloudSave, TheLoadQuestionSaysWhenTheCloudCopyWasSaved) {
    OnlineGame online;
    GameScene& game = online.game;
    game.Clock().SetLocalOffset(9 * 3600);
    ASSERT_TRUE(SignedIn(game));
    ASSERT_TRUE(SavedToCloud(game));
    SetSavedAt(online.server, 1798178700);  // 2026-12-25 06:05 UTC: 15:05 where the player is
    struct Case {
        int32_t language;
        const char* shows;
    };
    for (const Case& c : {Case{kEnglish, "saved 12/25/2026, 3:05 PM"},
                          Case{kKorean, "2026. 12. 25. 오후 3:05 저장"},
                          Case{kJapanese, "2026/12/25 午後3:05保存"}}) {
        TextManager::instance->LanguageChange(c.language);
        Save(game).CloudLoad();
        ASSERT_TRUE(FramesUntil(game, [&] { return PromptShown(game); }));
        const std::string question = Shown(Prompt(game).infoText->Text());
        EXPECT_NE(question.find(c.shows), std::string::npos) << question;
        Answer(game, false);
    }

    // Without a save time the copy is told by its version, never by a made-up date.
    TextManager::instance->LanguageChange(kEnglish);
    SetSavedAt(online.server, 0);
    Save(game).CloudLoad();
    ASSERT_TRUE(FramesUntil(game, [&] { return PromptShown(game); }));
    const std::string question = Prompt(game).infoText->Text();
    EXPECT_NE(question.find("cloud version 1"), std::string::npos) << question;
    EXPECT_EQ(question.find("1970"), std::string::npos) << question;
    Answer(game, false);
}

TEST(CloudSave, AnItemRowWithoutStageRowIsRefusedWhole) {
    OnlineGame online;
    GameScene& game = online.game;
    ASSERT_TRUE(SignedIn(game));
    SaveManager& save = Save(game);
    CloudCopy copy;
    copy.pixel = copy.whitePixel = copy.crystal = "5";
    bool inserted = false;
    engine::BackendClient::Shared()->InsertRow(
        "item", copy.ItemColumns(), [&](const engine::ServiceResult& r) { inserted = r.success; });
    engine::BackendClient::Shared()->WaitIdle();
    engine::BackendClient::Shared()->DeliverResults();
    ASSERT_TRUE(inserted);
    save.currentWave->SetValue(8);
    save.SaveAll();
    const nlohmann::json before = ExportSaveDocument(*save.store);
    save.CloudLoad();
    ASSERT_TRUE(WaitForMessage(game, "CloudUnable"));
    EXPECT_FALSE(PromptShown(game));
    EXPECT_EQ(save.currentWave->Value(), 8);
    EXPECT_EQ(ExportSaveDocument(*save.store), before);
}

}  // namespace
}  // namespace pixling::testing
