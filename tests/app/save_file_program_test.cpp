// The save commands of the program against files no game wrote: an import refuses every value
// the game never writes, naming the key, and changes nothing; an export of a damaged save never
// aborts, writes what it can and names what it could not.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/run_command.h"
#include "numbers/value_assets.h"
#include "platform/store/save_store.h"

namespace {

namespace fs = std::filesystem;

// Gives a test a folder of its own, named after the process and the test, so that neither parallel
// processes nor tests in one process share a save. The program and the test work on the same file
// in turn, so a store opened here should be closed before the program runs.
class SaveFileProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("pixling-save-file-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        save = folder / "save.db";
    }
    void TearDown() override { fs::remove_all(folder); }

    // The variable is set in front of the command and so holds for that one process only, leaving
    // the test's own environment as it was.
    pixling::testing::CommandRun Run(const std::string& arguments) const {
        return pixling::testing::RunCommand("PIXLING_SAVE=" + save.string() + " " +
                                            std::string(PIXLING_PROGRAM) + " " + arguments);
    }
    // Opens the store for this one read and lets it go on return, so the next run of the program
    // does not find it held open here.
    int32_t StoredWave() const {
        engine::SaveStore store(save);
        return store.Load("currentWave", pixling::IntegerVariable{}).Value();
    }

    fs::path folder;
    fs::path save;
};

std::string Character(int id, int visualId, int visualFlag = 0) {
    return R"({"id": )" + std::to_string(id) + R"(, "visualId": )" + std::to_string(visualId) +
           R"(, "pallette": [], "expLevel": 0, "visualFlag": )" + std::to_string(visualFlag) + "}";
}

// A comma goes before every entry but the first: ListOf(3) gives [0,0,0] and ListOf(0) gives [].
std::string ListOf(size_t entries) {
    std::string list = "[";
    for (size_t i = 0; i < entries; ++i) list += i ? ",0" : "0";
    return list + "]";
}

TEST_F(SaveFileProgramTest, AnImportRefusesWhatTheGameNeverWritesAndChangesNothing) {
    struct Case {
        const char* what;
        std::string document;
        std::string named;  // in the message
    };
    // The brackets are not closed, so the text is not valid JSON either. The message must still be
    // the one about depth, which means the import gives up on the nesting before it reaches the
    // end of the text.
    const std::string deep = R"({"currentWave": )" + std::string(100000, '[');
    // Entries are counted from zero, so in [1, -3] the bad level is entry 1. The repeated keys are
    // listed because many JSON readers quietly keep one of the two values, while here the document
    // must be refused.
    const std::vector<Case> cases = {
        {"a value nested 100,000 deep", deep, "deeper than a save"},
        {"a negative level", R"({"abilitySheet": [1, -3]})", "\"abilitySheet\": entry 1"},
        {"a negative relic level", R"({"relicSheet": [-1]})", "\"relicSheet\""},
        {"a negative counter", R"({"achieveParams": [{"value": 2}, {"value": -1}]})",
         "\"achieveParams\": entry 1"},
        {"a negative wave", R"({"currentWave": {"value": -4}})", "\"currentWave\""},
        {"a negative play time", R"({"totalTimer": -60})", "\"totalTimer\""},
        {"a negative exit stamp", R"({"lastExit": -5})", "\"lastExit\""},
        {"a negative clock", R"({"timer": {"currentTime": -1}})", "\"timer\""},
        {"a negative ad stamp", R"({"lastADShownTimes": {"list": [0, -7]}})",
         "\"lastADShownTimes\""},
        {"a negative identification stamp", R"({"cookStarted": -11})", "\"cookStarted\""},
        {"a stopped speed", R"({"timeScale": {"value": 0}})", "\"timeScale\""},
        {"a big-number word of 2^31",
         R"({"crystal": {"sValue": "1", "value": {"m_digits": {"m_data": [2147483648], )"
         R"("m_dataUsed": 1}}}})",
         "\"crystal\""},
        {"a list of a million entries", R"({"collected": {"list": )" + ListOf(1000000) + "}}",
         "\"collected\""},
        {"a key given twice", R"({"currentWave": {"value": 3}, "currentWave": {"value": 9}})",
         "\"currentWave\" is given twice"},
        {"a field given twice", R"({"currentWave": {"value": 3, "value": 9}})",
         "\"currentWave\": \"value\" is given twice"},
        {"a form beyond the last evolution", R"({"characterData": )" + Character(40, 0) + "}",
         "\"characterData\": \"id\""},
        {"a negative form", R"({"characterData": )" + Character(-1, 0) + "}", "\"characterData\""},
        {"a look beyond the content", R"({"characterData": )" + Character(3, 400) + "}",
         "\"characterData\": \"visualId\""},
        {"a collected look beyond the content", R"({"collected": {"list": [0, 99]}})",
         "\"collected\": entry 1"},
    };
    {
        // The inner block closes the store before the program opens the same file. The wave of 5
        // appears in none of the documents, so a value that slipped through would show.
        engine::SaveStore store(save);
        pixling::IntegerVariable wave;
        wave.SetValue(5);
        store.Save("currentWave", wave);
    }
    const fs::path file = folder / "import.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stream is a temporary that ends with this statement, so the document is flushed and
        // closed before the program reads it; trunc clears the case before.
        std::ofstream(file, std::ios::trunc) << c.document;
        const auto run = Run("--import-save " + file.string());
        // Checked first, because an exit code means nothing for a process that did not end by
        // itself.
        ASSERT_TRUE(run.exited) << "the import crashed";
        EXPECT_EQ(run.exitCode, 1) << run.output;
        // The output is cut to 400 characters so that a failure on one of the huge documents stays
        // readable.
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output.substr(0, 400);
        EXPECT_NE(run.output.find("nothing was changed"), std::string::npos);
        // Read back after every case, so a partial import is pinned to the document that caused
        // it.
        EXPECT_EQ(StoredWave(), 5);
    }
    // What the game does write is taken: the identifier's empty mark, the last form and look.
    std::ofstream(file, std::ios::trunc)
        << R"({"cookStarted": -10, "currentWave": {"value": 8}, "characterData": )" +
               Character(39, 39, 36) + "}";
    // These values sit right at the limits: the stamp -10 is taken where -11 was refused, and form
    // 39 where 40 was. Without this step, an import that refused everything would pass the loop
    // above.
    const auto run = Run("--import-save " + file.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(StoredWave(), 8);
}

// A save that passes the file's integrity check but whose key and value bytes are not UTF-8.
void Damage(const fs::path& save) {
    // Goes to SQLite directly, past the store. The table has to exist already, so a store must
    // have written to this file before.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    // The byte FF cannot occur in UTF-8, and the cast from a blob to text keeps it as it is. The
    // first row has it in the key and the second in the value, so both places are covered.
    const char* sql =
        "INSERT INTO entries(key, value) VALUES(CAST(X'626164ff' AS TEXT), '1');"
        "INSERT INTO entries(key, value) VALUES('itemIndate', CAST(X'22ff22' AS TEXT));";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(SaveFileProgramTest, AnExportOfADamagedSaveWritesTheRestAndNamesWhatItLeftOut) {
    {
        engine::SaveStore store(save);
        pixling::IntegerVariable wave;
        wave.SetValue(12);
        store.Save("currentWave", wave);
        store.Save("ErrorReward1", true);
    }
    // Runs after the block above has closed the store, with the table and two good keys in place.
    Damage(save);
    const fs::path document = folder / "rescue.json";
    const auto run = Run("--export-save " + document.string());
    ASSERT_TRUE(run.exited) << "the export aborted:\n" << run.output;
    // The exit code reports the loss even though a file was written, so a script cannot take a
    // partial export for a full one.
    EXPECT_EQ(run.exitCode, 1) << "not everything could be written";
    EXPECT_NE(run.output.find("2 keys could not be written"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"itemIndate\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("not UTF-8"), std::string::npos) << run.output;
    // Parsing the file also proves that the bad bytes did not get into it.
    const nlohmann::json rescued = nlohmann::json::parse(std::ifstream(document));
    EXPECT_EQ(rescued.at("currentWave").at("value"), 12);
    EXPECT_EQ(rescued.at("ErrorReward1"), true);
    EXPECT_EQ(rescued.size(), 3u) << "the two readable keys and the program that wrote them";
    EXPECT_TRUE(rescued.contains("exportedBy"));
    // The rescued file goes back into a save as it is.
    fs::remove(save);
    // The old save is deleted first, so the wave of 12 can come only from the rescued file. The
    // import must also accept the extra exportedBy key.
    const auto back = Run("--import-save " + document.string());
    EXPECT_EQ(back.exitCode, 0) << back.output;
    EXPECT_EQ(StoredWave(), 12);
}

}  // namespace
