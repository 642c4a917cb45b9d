/*
 * Exercises a key-value save store kept in an SQLite file: typed round trips, type mismatches,
 * restoring into live objects, nested batches, and files that are damaged, foreign or impossible
 * to open. The helper types reach the store through to_json and from_json overloads, which are
 * found because they sit in the same namespace as the types. The fixture captures the log, so a
 * test can check both the result and the message. Several tests close a store by ending its scope
 * and open the file again, so that the value read must have come from disk.
 */
#include "platform/store/save_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/temp_folder.h"

namespace storetest {

// A sheet-like record: rows with progress columns, and a name that the
// store does not keep. Restoring walks the stored rows into the existing ones.
struct Row {
    int level = 0;
    std::vector<int> stamps;
    // ExpectMismatch compares a Row with its fallback, which needs this operator.
    friend bool operator==(const Row&, const Row&) = default;
};
struct Sheet {
    std::string name;
    std::vector<Row> rows;
};

void to_json(nlohmann::json& json, const Row& row) {
    json = {{"level", row.level}, {"stamps", row.stamps}};
}
void from_json(const nlohmann::json& json, Row& row) {
    json.at("level").get_to(row.level);
    json.at("stamps").get_to(row.stamps);
}
// The name is left out of the stored form, so a restored sheet keeps the one it already has.
void to_json(nlohmann::json& json, const Sheet& sheet) {
    json = {{"rows", sheet.rows}};
}
// Walks the shorter of the two lists: with 2 stored rows and 3 in the sheet, rows 0 and 1 are
// overwritten and row 2 stays. Rows are not added, so the caller has to size sheet.rows before
// loading.
void from_json(const nlohmann::json& json, Sheet& sheet) {
    const nlohmann::json& rows = json.at("rows");
    for (size_t i = 0; i < rows.size() && i < sheet.rows.size(); ++i) {
        from_json(rows[i], sheet.rows[i]);
    }
}

// A value asset that cannot be copied and shows its value on screen.
struct Counter {
    Counter() = default;
    // Without a copy the store cannot try a value out on a second object, so it has to restore
    // straight into this one.
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;
    int value = 0;
    // Not owned, and null when nothing is to be shown; from_json then skips the text.
    std::string* shown = nullptr;
};
void to_json(nlohmann::json& json, const Counter& counter) {
    json = counter.value;
}
void from_json(const nlohmann::json& json, Counter& counter) {
    // For a stored string, get throws before the assignment, so neither the value nor the shown
    // text changes.
    counter.value = json.get<int>();
    if (counter.shown) *counter.shown = std::to_string(counter.value);
}

// Its conversion throws. Save has to turn that into a false result and a log entry instead of
// letting the exception out.
struct Unwritable {};
void to_json(nlohmann::json&, const Unwritable&) {
    throw std::runtime_error("no stored form");
}

}  // namespace storetest

namespace engine {
namespace {

using storetest::Counter;
using storetest::Row;
using storetest::Sheet;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

class SaveStoreTest : public ::testing::Test {
protected:
    // Calling Capture(true) again in the middle of a test also empties what was captured so far.
    void SetUp() override { Log::Capture(true); }
    void TearDown() override { Log::Capture(false); }
    std::string Errors() const { return Log::Captured(); }

    TempFolder folder;
    // Built from folder, so it must stay declared after it.
    std::filesystem::path file = folder / "save.db";
};

TEST_F(SaveStoreTest, EveryStoredTypeSurvivesReopening) {
    const Sheet sheet{"", {{3, {10, 20}}, {0, {}}}};
    {
        // The scope closes this store, so the reads further down depend on the file and not on
        // anything this object holds.
        SaveStore store(file);
        ASSERT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.Save("control", 1));
        EXPECT_TRUE(store.Save("cookStarted", -10));
        // 2^40 is 1099511627776, too large for 32 bits, so a store that narrowed whole numbers
        // would fail here.
        EXPECT_TRUE(store.Save("totalTimer", int64_t{1} << 40));
        // 0.7f has no exact binary form. The exact comparison after reopening holds only if the
        // stored text keeps enough digits to give back the same float.
        EXPECT_TRUE(store.Save("bgm", 0.7f));
        EXPECT_TRUE(store.Save("ratio", 0.1));
        EXPECT_TRUE(store.Save("push", true));
        EXPECT_TRUE(store.Save("itemIndate", std::string("2024-01-01T00:00:00 픽셀 ピクセル")));
        EXPECT_TRUE(store.Save("empty", std::string()));
        EXPECT_TRUE(store.Save("abilitySheet", std::vector<int>{0, 5, -1, 1000000}));
        EXPECT_TRUE(store.Save("opened", std::vector<bool>{true, false, true}));
        EXPECT_TRUE(store.Save("none", std::vector<int>{}));
        EXPECT_TRUE(store.Save("objectInfoSheet", sheet));
    }
    SaveStore store(file);
    EXPECT_EQ(store.Load("control", 0), 1);
    EXPECT_EQ(store.Load("cookStarted", 0), -10);
    EXPECT_EQ(store.Load("totalTimer", int64_t{0}), int64_t{1} << 40);
    EXPECT_EQ(store.Load("bgm", 0.0f), 0.7f);
    EXPECT_EQ(store.Load("ratio", 0.0), 0.1);
    EXPECT_TRUE(store.Load("push", false));
    EXPECT_EQ(store.Load("itemIndate", ""), "2024-01-01T00:00:00 픽셀 ピクセル");
    // An empty string is a stored value and must win over the fallback. The same goes for the
    // empty list below, which must not come back as {7}.
    EXPECT_EQ(store.Load("empty", "x"), "");
    EXPECT_EQ(store.Load("abilitySheet", std::vector<int>{}),
              (std::vector<int>{0, 5, -1, 1000000}));
    EXPECT_EQ(store.Load("opened", std::vector<bool>{}), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(store.Load("none", std::vector<int>{7}), std::vector<int>{});
    // Two blank rows have to exist beforehand, because from_json fills rows and does not create
    // them.
    Sheet restored{"ObjectInfoSheet", {{}, {}}};
    ASSERT_TRUE(store.LoadInto("objectInfoSheet", restored));
    EXPECT_EQ(restored.rows[0].level, 3);
    EXPECT_EQ(restored.rows[0].stamps, (std::vector<int>{10, 20}));
    EXPECT_EQ(Errors(), "");
}

TEST_F(SaveStoreTest, SavingAgainReplacesTheValue) {
    SaveStore store(file);
    store.Save("currentWave", 4);
    store.Save("currentWave", 5);
    EXPECT_EQ(store.Load("currentWave", 0), 5);
    // A key is not tied to the type of its first value: the string replaces the int and is then
    // read as a string.
    store.Save("currentWave", std::string("five"));
    EXPECT_EQ(store.Load("currentWave", ""), "five");
}

TEST_F(SaveStoreTest, MissingKeyGivesTheValueWhenMissingQuietly) {
    SaveStore store(file);
    EXPECT_FALSE(store.HasKey("ErrorReward1"));
    EXPECT_EQ(store.Load("control", 1), 1);
    EXPECT_FLOAT_EQ(store.Load("effect", 1.0f), 1.0f);
    EXPECT_EQ(store.Load("language", "en"), "en");
    Sheet sheet{"AbilitySheet", {{2, {1}}}};
    // A missing key gives false and leaves the object alone, just as a mismatch does, but without
    // a log entry. That silence is what separates the two cases.
    EXPECT_FALSE(store.LoadInto("abilitySheet", sheet));
    EXPECT_EQ(sheet.rows[0].level, 2);
    EXPECT_EQ(Errors(), "");

    store.Save("ErrorReward1", true);
    EXPECT_TRUE(store.HasKey("ErrorReward1"));
}

// Saves `stored` and loads it as T: the load must give whenMissing and log
// the key rather than convert loosely.
template <class Stored, class T>
void ExpectMismatch(SaveStore& store, const Stored& stored, T whenMissing) {
    // Restarting the capture drops the messages of the previous call, so the key found below must
    // have been logged by this one.
    Log::Capture(true);
    ASSERT_TRUE(store.Save("mismatch", stored));
    const std::string shown = nlohmann::json(stored).dump();
    EXPECT_EQ(store.Load("mismatch", whenMissing), whenMissing) << shown;
    // Load and LoadInto are checked separately: one must return the fallback, the other must leave
    // its target as it was.
    T target = whenMissing;
    EXPECT_FALSE(store.LoadInto("mismatch", target)) << shown;
    EXPECT_EQ(target, whenMissing) << shown;
    const std::string errors = Log::Captured();
    EXPECT_NE(errors.find("\"mismatch\""), std::string::npos) << shown << ": " << errors;
}

TEST_F(SaveStoreTest, StoredValueOfAnotherTypeIsReportedNotConverted) {
    SaveStore store(file);
    ExpectMismatch(store, std::string("ko"), 2);
    // Each pair has a tempting conversion that would change the value: 1.5 would lose its
    // fraction, true would become 1, and 2^40 does not fit an int.
    ExpectMismatch(store, 1.5, 7);
    ExpectMismatch(store, true, 7);
    ExpectMismatch(store, int64_t{1} << 40, 7);
    // Converted to a 32-bit unsigned number, -1 would wrap to 4294967295.
    ExpectMismatch(store, -1, 7u);
    ExpectMismatch(store, 1, false);
    ExpectMismatch(store, 3, std::string("x"));
    // The largest float is about 3.4e38, so 1e300 has no finite float value.
    ExpectMismatch(store, 1e300, 0.5f);
    ExpectMismatch(store, nlohmann::json::array({1, "a"}), std::vector<int>{9});
    ExpectMismatch(store, std::vector<int>{1, 0}, std::vector<bool>{true});
    // from_json reads level before it finds that stamps is missing. A target still equal to Row{4,
    // {}} shows that the half-read row with level 1 never reached it.
    ExpectMismatch(store, nlohmann::json::parse(R"({"level": 1})"), Row{4, {}});
}

TEST_F(SaveStoreTest, WholeNumberReadsAsReal) {
    SaveStore store(file);
    store.Save("bgm", 1);
    // A whole number may be read as a real, since 1 becomes 1.0f without loss. The other direction
    // is refused, as the 1.5 case above shows.
    EXPECT_EQ(store.Load("bgm", 0.7f), 1.0f);
}

TEST_F(SaveStoreTest, RestoresIntoTheVeryObjectAndKeepsWhatIsNotStored) {
    SaveStore store(file);
    store.Save("objectInfoSheet", Sheet{"", {{7, {1, 2}}, {8, {3}}}});

    Sheet sheet{"ObjectInfoSheet", {{0, {}}, {0, {}}, {5, {9}}}};
    // The address is kept to prove that rows are filled in place. If the vector were rebuilt,
    // pointers held elsewhere to its rows would dangle.
    const Row* firstRow = &sheet.rows[0];
    ASSERT_TRUE(store.LoadInto("objectInfoSheet", sheet));
    EXPECT_EQ(&sheet.rows[0], firstRow);
    EXPECT_EQ(sheet.name, "ObjectInfoSheet");
    EXPECT_EQ(sheet.rows[0].level, 7);
    EXPECT_EQ(sheet.rows[1].stamps, std::vector<int>{3});
    EXPECT_EQ(sheet.rows[2].level, 5) << "a row the store does not hold keeps its value";
}

TEST_F(SaveStoreTest, ValueThatBreaksHalfwayLeavesTheObjectUntouched) {
    SaveStore store(file);
    // Row 0 would restore, row 1 cannot: nothing may change.
    store.Save("objectInfoSheet", nlohmann::json::parse(R"({"rows": [{"level": 7, "stamps": [1]},
                                                                      {"level": "high"}]})"));
    Sheet sheet{"ObjectInfoSheet", {{1, {}}, {2, {}}}};
    // Run directly on sheet, from_json would have set row 0 to level 7 before row 1 threw on its
    // text level. An unchanged row 0 therefore means that the value was tried elsewhere first.
    EXPECT_FALSE(store.LoadInto("objectInfoSheet", sheet));
    EXPECT_EQ(sheet.rows[0].level, 1);
    EXPECT_TRUE(sheet.rows[0].stamps.empty());
    EXPECT_NE(Errors().find("\"objectInfoSheet\""), std::string::npos);
}

TEST_F(SaveStoreTest, RestoresAnObjectThatCannotBeCopiedThroughItsFromJson) {
    SaveStore store(file);
    Counter stored;
    stored.value = 42;
    store.Save("currentWave", stored);

    std::string onScreen;
    Counter wave;
    wave.shown = &onScreen;
    // onScreen changes only inside Counter's from_json, so the text 42 shows that the conversion
    // ran on this very object.
    ASSERT_TRUE(store.LoadInto("currentWave", wave));
    EXPECT_EQ(wave.value, 42);
    EXPECT_EQ(onScreen, "42");
}

TEST_F(SaveStoreTest, ValueWithoutAStoredFormIsRefusedAndTheOldValueKept) {
    SaveStore store(file);
    store.Save("bgm", 0.5f);
    store.Save("name", std::string("pix"));

    // JSON has no number for NaN or infinity, and the nlohmann library writes both as null. They
    // must be refused before the stored 0.5 is replaced.
    EXPECT_FALSE(store.Save("bgm", std::nanf("")));
    EXPECT_FALSE(store.Save("bgm", std::numeric_limits<double>::infinity()));
    // The bytes ff fe are not valid UTF-8, which JSON text has to be.
    EXPECT_FALSE(store.Save("name", std::string("\xff\xfe")));
    EXPECT_FALSE(store.Save("name", storetest::Unwritable{}));

    EXPECT_EQ(store.Load("bgm", 0.0f), 0.5f);
    EXPECT_EQ(store.Load("name", ""), "pix");
    const std::string errors = Errors();
    EXPECT_NE(errors.find("\"bgm\" was not saved"), std::string::npos) << errors;
    EXPECT_NE(errors.find("\"name\" was not saved"), std::string::npos) << errors;
}

TEST_F(SaveStoreTest, DeleteAndDeleteAll) {
    SaveStore store(file);
    store.Save("a", 1);
    store.Save("b", 2);
    EXPECT_TRUE(store.Delete("a"));
    // Deleting a key that was never stored succeeds, since the key is absent afterwards either
    // way.
    EXPECT_TRUE(store.Delete("never"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(SaveStoreTest, BatchIsOneTransactionSeenByOthersOnlyWhenCommitted) {
    SaveStore store(file);
    // A second connection to the same file plays the outside reader, which sees committed data
    // only.
    SaveStore other(file);
    {
        SaveStore::Batch batch(store);
        store.Save("pixel", std::string("1500"));
        store.Save("crystal", std::string("5000"));
        EXPECT_TRUE(store.HasKey("pixel")) << "the batch sees its own writes";
        EXPECT_FALSE(other.HasKey("pixel")) << "nobody else does before the commit";
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(other.Load("pixel", ""), "1500");
    EXPECT_EQ(other.Load("crystal", ""), "5000");
}

TEST_F(SaveStoreTest, FailingBatchLeavesNothingWritten) {
    SaveStore store(file);
    store.Save("pixel", std::string("10"));
    {
        SaveStore::Batch batch(store);
        EXPECT_TRUE(store.Save("pixel", std::string("99")));
        EXPECT_TRUE(store.Save("crystal", std::string("5")));
        EXPECT_TRUE(store.Delete("pixel"));
        // The refused NaN fails the whole batch, not just this key. The valid save after it
        // returns false, Commit returns false, and pixel, replaced by 99 and then deleted, is back
        // at 10.
        EXPECT_FALSE(store.Save("bgm", std::nanf("")));
        EXPECT_FALSE(store.Save("whitePixel", std::string("7"))) << "the batch is already lost";
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(store.Load("pixel", ""), "10");
    EXPECT_FALSE(store.HasKey("crystal"));
    EXPECT_FALSE(store.HasKey("whitePixel"));
    EXPECT_NE(Errors().find("rolled back"), std::string::npos);

    // The store goes on working after a failed batch.
    SaveStore::Batch next(store);
    store.Save("crystal", std::string("6"));
    EXPECT_TRUE(next.Commit());
    EXPECT_EQ(store.Load("crystal", ""), "6");
}

TEST_F(SaveStoreTest, BatchLeftWithoutCommitRollsBack) {
    SaveStore store(file);
    auto saveThenThrow = [&] {
        SaveStore::Batch batch(store);
        store.Save("currentWave", 12);
        // Unwinding destroys the batch without a Commit, and its destructor undoes the save that
        // had already been made.
        throw std::runtime_error("callback failed");
    };
    EXPECT_THROW(saveThenThrow(), std::runtime_error);
    EXPECT_FALSE(store.HasKey("currentWave"));

    // An inner batch left uncommitted takes the outer one down with it.
    {
        SaveStore::Batch outer(store);
        store.Save("a", 1);
        {
            SaveStore::Batch inner(store);
            store.Save("b", 2);
        }
        // Both saves were accepted, yet Commit returns false, because inner ended uncommitted
        // before this point. The caller has to check this result and not only those of the saves.
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));

    // Committed inner batches land with the outer one.
    {
        SaveStore::Batch outer(store);
        store.Save("a", 1);
        {
            SaveStore::Batch inner(store);
            store.Save("b", 2);
            // Has to come before the scope ends; otherwise the destructor would count inner as
            // abandoned and outer would fail as in the block above.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
}

TEST_F(SaveStoreTest, BatchThatOnlyReadsEndsQuietly) {
    SaveStore store(file);
    store.Save("currentWave", 3);
    {
        SaveStore::Batch batch(store);
        EXPECT_EQ(store.Load("currentWave", 0), 3);
        EXPECT_FALSE(store.HasKey("bossLevel"));
    }
    // Dropping a batch that wrote nothing loses nothing, so no rollback may be reported.
    EXPECT_EQ(Errors(), "");
    EXPECT_TRUE(store.Save("currentWave", 4)) << "the dropped batch left no transaction open";
    // A fresh connection would still read 3 if the save had landed in a transaction left open by
    // the batch.
    EXPECT_EQ(SaveStore(file).Load("currentWave", 0), 4);
}

TEST_F(SaveStoreTest, FileIsInWriteAheadLogMode) {
    SaveStore store(file);
    store.Save("a", 1);
    sqlite3* db = nullptr;
    // Asks SQLite directly, since write-ahead mode is recorded in the file and other connections
    // find it there.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    // Finalizing comes after the text has been compared, because it frees that text, and before
    // the close, because sqlite3_close refuses a connection with unfinished statements.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// --- damaged and unusable files ---

void MakeForeignDatabase(const std::filesystem::path& file, const char* sql) {
    // Goes around SaveStore, so the file takes whatever the SQL says. SQLite creates the file if
    // it is missing; on an existing store the same helper changes a value behind the store's back.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// 300 values of 100 characters make at least 30000 bytes, so cutting the file in half removes real
// content. The batch puts them into one transaction instead of 300, and being declared after store
// it is destroyed first.
void FillStore(const std::filesystem::path& file) {
    SaveStore store(file);
    SaveStore::Batch batch(store);
    for (int i = 0; i < 300; ++i) {
        store.Save("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    }
    batch.Commit();
}

// When the last connection closes, SQLite moves the journal into the main file, so these bytes
// alone are a whole store. The file is then removed, leaving only the copy in memory.
std::string ValidStoreBytes(const std::filesystem::path& file) {
    FillStore(file);
    std::string bytes = ReadBytes(file);
    std::filesystem::remove(file);
    return bytes;
}

// The files of a sound store whose last saves are still only in its journal,
// as a crash of the game leaves them.
struct StoreFiles {
    std::string main;
    std::string journal;
};
// Both files are read while store is still open, because closing it would fold the journal into
// the main file and delete it. FillStore has closed its own store by then, so the 300 keys are in
// the main file and the 50 late ones in the journal.
StoreFiles StoreWithJournalBytes(const std::filesystem::path& file) {
    FillStore(file);
    SaveStore store(file);
    for (int i = 0; i < 50; ++i) store.Save("late" + std::to_string(i), i);
    return {ReadBytes(file), ReadBytes(file.string() + "-wal")};
}

TEST_F(SaveStoreTest, DamagedFileIsMovedAsideUnchangedAndTheStoreStartsEmpty) {
    const std::string valid = ValidStoreBytes(folder / "valid.db");
    // Half of more than 16384 bytes is still over 8192, which keeps the truncated case well apart
    // from the 60-byte header case.
    ASSERT_GT(valid.size(), 16384u);
    const StoreFiles journaled = StoreWithJournalBytes(folder / "journaled.db");
    ASSERT_GT(journaled.journal.size(), 0u);
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // The first four files are broken as databases. The last three are sound ones that SQLite
    // opens without complaint, so the store has to look at their marks and tables to turn them
    // down.
    const Case cases[] = {
        {"garbage", [](auto& f) { WriteBytes(f, std::string(5000, '\x5a') + "not a database"); }},
        {"truncated", [&](auto& f) { WriteBytes(f, valid.substr(0, valid.size() / 2)); }},
        {"truncated header", [&](auto& f) { WriteBytes(f, valid.substr(0, 60)); }},
        {"truncated, journal beside it",
         [&](auto& f) {
             WriteBytes(f, journaled.main.substr(0, journaled.main.size() / 2));
             WriteBytes(f.string() + "-wal", journaled.journal);
         }},
        {"foreign database",
         [](auto& f) { MakeForeignDatabase(f, "CREATE TABLE scores(name TEXT, points INT);"); }},
        {"newer layout",
         [](auto& f) {
             MakeForeignDatabase(f,
                                 "CREATE TABLE entries(key TEXT PRIMARY KEY, value TEXT);"
                                 "INSERT INTO entries VALUES('pixel', '\"1\"');"
                                 "PRAGMA application_id = 1347963975; PRAGMA user_version = 2;");
         }},
        {"table missing",
         [](auto& f) {
             MakeForeignDatabase(f,
                                 "CREATE TABLE other(x);"
                                 "PRAGMA application_id = 1347963975; PRAGMA user_version = 1;");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Capture(true);
        // The previous case left a working store under this name. Its journal and shared-memory
        // files must go too, or SQLite would take them as belonging to the next file.
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file.string() + suffix);
        c.make(file);
        // Read before the store opens the file, since opening a database can itself change the
        // file or its journal.
        const std::string before = ReadBytes(file);
        const std::string journalBefore = ReadBytes(file.string() + "-wal");
        {
            SaveStore store(file);
            ASSERT_TRUE(store.IsOpen());
            ASSERT_FALSE(store.SetAsideFile().empty());
            EXPECT_EQ(ReadBytes(store.SetAsideFile()), before);
            // The journal has to move along with its file. Left behind, it would lie beside the
            // new store under the name SQLite looks for.
            EXPECT_EQ(ReadBytes(store.SetAsideFile().string() + "-wal"), journalBefore);
            // rfind with position 0 can match only at the start, which makes this a test for the
            // prefix.
            EXPECT_EQ(store.SetAsideFile().string().rfind(file.string() + ".corrupt-", 0), 0u);
            const std::string errors = Errors();
            EXPECT_NE(errors.find(file.string() + " cannot be used"), std::string::npos) << errors;
            EXPECT_NE(errors.find(store.SetAsideFile().string()), std::string::npos) << errors;

            // The newer layout case holds a pixel entry of its own, so this also shows that
            // nothing was carried over into the fresh store.
            EXPECT_FALSE(store.HasKey("pixel"));
            EXPECT_TRUE(store.Save("pixel", std::string("1")));
            EXPECT_EQ(ReadBytes(store.SetAsideFile()), before);
        }
        Log::Capture(true);
        // The replacement must be a valid store in its own right: the second opening sets nothing
        // aside and logs nothing.
        SaveStore reopened(file);
        EXPECT_TRUE(reopened.SetAsideFile().empty());
        EXPECT_EQ(reopened.Load("pixel", ""), "1");
        EXPECT_EQ(Errors(), "");
        reopened.DeleteAll();
    }
}

TEST_F(SaveStoreTest, DamagedFilesFoundInTheSameSecondKeepApartNames) {
    WriteBytes(file, "first damaged file, long enough to be read as a header of sorts......");
    // The temporary store is destroyed at the end of the statement, so the path is free for the
    // second damaged file. Both are normally handled within one second, where a name built from
    // the time alone would clash.
    std::filesystem::path firstAside = SaveStore(file).SetAsideFile();
    std::filesystem::remove(file);
    WriteBytes(file, "second damaged file, long enough to be read as a header of sorts.....");
    std::filesystem::path secondAside = SaveStore(file).SetAsideFile();
    ASSERT_FALSE(firstAside.empty());
    ASSERT_FALSE(secondAside.empty());
    EXPECT_NE(firstAside, secondAside);
    EXPECT_EQ(ReadBytes(firstAside).substr(0, 5), "first");
    EXPECT_EQ(ReadBytes(secondAside).substr(0, 6), "second");
}

// SQLite takes a file of zero bytes for a new database, so this must not be treated as damage.
TEST_F(SaveStoreTest, EmptyFileIsANewStore) {
    WriteBytes(file, "");
    SaveStore store(file);
    EXPECT_TRUE(store.SetAsideFile().empty());
    EXPECT_TRUE(store.Save("a", 1));
    EXPECT_EQ(Errors(), "");
}

TEST_F(SaveStoreTest, FileThatCannotBeOpenedIsReportedAndLeftInPlace) {
    // The store's path is a folder holding a file: not damage, so nothing moves.
    std::filesystem::create_directory(file);
    WriteBytes(file / "keep", "player data");
    {
        SaveStore store(file);
        // A store that failed to open still answers calls: saves and commits return false, Load
        // gives the fallback and HasKey says no.
        EXPECT_FALSE(store.IsOpen());
        EXPECT_FALSE(store.Save("pixel", std::string("1")));
        EXPECT_EQ(store.Load("control", 1), 1);
        EXPECT_FALSE(store.HasKey("pixel"));
        SaveStore::Batch batch(store);
        store.Save("pixel", std::string("1"));
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(ReadBytes(file / "keep"), "player data");
    EXPECT_NE(Errors().find("cannot open " + file.string()), std::string::npos) << Errors();

    // A folder that cannot be made (its parent is a file).
    Log::Capture(true);
    WriteBytes(folder / "plain", "x");
    SaveStore nowhere(folder / "plain" / "save.db");
    EXPECT_FALSE(nowhere.IsOpen());
    EXPECT_NE(Errors().find("cannot create"), std::string::npos) << Errors();
}

TEST_F(SaveStoreTest, ValueChangedOutsideTheGameIntoInvalidJsonIsReported) {
    {
        SaveStore store(file);
        store.Save("control", 2);
    }
    // Only the one value is broken; the file's marks and table stay intact. The store must
    // therefore open normally and fail on this key alone.
    MakeForeignDatabase(file, "UPDATE entries SET value = '{oops' WHERE key = 'control';");
    SaveStore store(file);
    EXPECT_EQ(store.Load("control", 1), 1);
    EXPECT_NE(Errors().find("\"control\" is not valid JSON"), std::string::npos) << Errors();
}

TEST_F(SaveStoreTest, ValueNestedFarTooDeepIsReportedNotWalked) {
    {
        SaveStore store(file);
        store.Save("control", 2);
    }
    // The brackets pair up, so this is valid JSON, 200000 levels deep. Code that recursed once per
    // level could exhaust the stack, so the depth has to be checked before the value is walked.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    MakeForeignDatabase(
        file, ("UPDATE entries SET value = '" + deep + "' WHERE key = 'control';").c_str());
    SaveStore store(file);
    EXPECT_EQ(store.Load("control", 1), 1);
    EXPECT_NE(Errors().find("\"control\" nests deeper"), std::string::npos) << Errors();
}

}  // namespace
}  // namespace engine
