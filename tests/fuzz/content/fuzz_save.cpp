// The save file and the values in it: any file opens (a damaged one is set aside), and any
// stored text is either restored as a sound value or refused with the key logged, never a
// crash or an exception out of the store.

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/content/fuzz_check.h"
#include "fuzz/content/fuzz_targets.h"
#include "numbers/big_integer.h"
#include "numbers/data_sheet_json.h"
#include "numbers/number_sheets.h"
#include "numbers/object_info_sheet.h"
#include "numbers/row_schema.h"
#include "numbers/sheet_loader.h"
#include "numbers/value_assets.h"
#include "platform/core/content.h"
#include "platform/store/save_store.h"
#include "services/save_transfer.h"

namespace pixling {
namespace {

namespace fs = std::filesystem;

fs::path Folder(const char* what) {
    return fs::temp_directory_path() /
           ("pixling-fuzz-" + std::string(what) + "-" + std::to_string(getpid()));
}

// Reads one key as every kind of value the game keeps.
void ReadEveryKind(const engine::SaveStore& store, const std::string& key) {
    (void)store.Load<int32_t>(key, 0);
    (void)store.Load<int64_t>(key, 0);
    (void)store.Load<bool>(key, false);
    (void)store.Load<float>(key, 0.0f);
    (void)store.Load<std::string>(key, "");
    (void)store.Load<std::vector<int32_t>>(key, {});
    (void)store.Load<BigInteger>(key, BigInteger());
    BigIntegerVariable amount;
    if (store.LoadInto(key, amount)) FUZZ_CHECK(!amount.Value().ToString().empty());
    IntegerVariable number;
    (void)store.LoadInto(key, number);
    IntegerList list;
    (void)store.LoadInto(key, list);
    Timer timer;
    (void)store.LoadInto(key, timer);
    std::vector<GenTimer> timers;
    (void)store.LoadInto(key, timers);
}

// The shipped ability sheet, whose progress columns a stored value restores.
AbilitySheet& Abilities() {
    static std::shared_ptr<AbilitySheet> sheet = [] {
        try {
            return LoadSheetFile<AbilitySheet>(
                SheetFile(engine::Content::DefaultRoot(), "ScriptableObject/AbilitySheet"));
        } catch (const std::exception&) {
            return std::make_shared<AbilitySheet>();
        }
    }();
    return *sheet;
}

}  // namespace

int FuzzSaveImport(const uint8_t* data, size_t size) {
    static const fs::path folder = [] {
        fs::path f = Folder("save-import");
        std::error_code ignored;
        fs::remove_all(f, ignored);
        fs::create_directories(f);
        return f;
    }();
    static engine::SaveStore store(folder / "save.db");
    const fs::path file = folder / "import.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    store.DeleteAll();
    FUZZ_CHECK(store.Save("level", 7));
    // The field objects' rows are the one part of a save checked against their sheet's columns.
    const ContentCheck rows = [](std::string_view key, const nlohmann::json& value) {
        return key == "objectInfoSheet" ? CheckObjectInfoRows(key, value) : std::nullopt;
    };
    std::string error;
    if (!ImportSave(store, file, error, rows)) {
        // A refused file changes nothing and says why.
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(store.Load<int32_t>("level", 0) == 7);
        return 0;
    }
    // What was imported exports again as a file the import takes.
    FUZZ_CHECK(!CheckSaveDocument(ExportSaveDocument(store), rows));
    return 0;
}

int FuzzSaveFile(const uint8_t* data, size_t size) {
    const fs::path folder = Folder("save-file");
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    std::ofstream(folder / "save.db", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        engine::SaveStore store(folder / "save.db");
        for (const char* key : {"whitePixel", "level", "language", "charId"}) {
            ReadEveryKind(store, key);
        }
        // A save afterwards is taken or refused with the reason logged: a file the database
        // only reads (a newer format version in its header) is kept as found, not written.
        (void)store.Save("after", 1);
    }
    fs::remove_all(folder, ignored);
    return 0;
}

int FuzzSavedValue(const uint8_t* data, size_t size) {
    static const fs::path folder = [] {
        fs::path f = Folder("saved-value");
        std::error_code ignored;
        fs::remove_all(f, ignored);
        fs::create_directories(f);
        return f;
    }();
    static engine::SaveStore store(folder / "save.db");
    static sqlite3* raw = [] {
        sqlite3* db = nullptr;
        sqlite3_open((folder / "save.db").string().c_str(), &db);
        sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        return db;
    }();
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(raw, "INSERT OR REPLACE INTO entries(key, value) VALUES('v', ?1)", -1, &put,
                       nullptr);
    sqlite3_bind_text(put, 1, reinterpret_cast<const char*>(data), static_cast<int>(size),
                      SQLITE_TRANSIENT);
    FUZZ_CHECK(sqlite3_step(put) == SQLITE_DONE);
    sqlite3_finalize(put);
    ReadEveryKind(store, "v");
    AbilitySheet& abilities = Abilities();
    (void)store.LoadInto("v", abilities);
    return 0;
}

}  // namespace pixling
