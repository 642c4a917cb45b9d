#pragma once
// The player's progress: a typed key-value store in one SQLite file. Every
// value is kept as JSON text, written through the nlohmann to_json and read
// back through from_json found by argument-dependent lookup, so any type with
// those two functions can be stored (numbers, bools, text, lists, big numbers,
// value assets, whole data sheets).
//
// Each Save is one transaction. A Batch groups many saves into one, so a save
// manager's keys land together or not at all. After each, the write-ahead log is
// folded back into the file and kept small (64 KB at most once folded).
//
// A damaged file (not a database, failing its integrity check, or laid out
// differently) is never written over: it is renamed to
// "<file>.corrupt-<unix seconds>" with its bytes intact, the reason goes to
// the error log, and the store starts empty.
//
// Main thread only; the store is not safe to share between threads.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/json_fit.h"

namespace engine {

class Settings;

class SaveStore {
public:
    // Opens the store file, creating it and its folder when missing. Check
    // IsOpen(): when the file cannot be opened at all (no permission, no
    // space) the reason is logged and every save fails while loads give
    // their values when missing.
    explicit SaveStore(std::filesystem::path file);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // save.db in the data folder (UserPaths::DataDir(settings)).
    static std::filesystem::path DefaultFile(const Settings& settings);

    bool IsOpen() const;
    const std::filesystem::path& File() const { return file_; }
    // Where a damaged file found at opening was moved; empty when none was.
    const std::filesystem::path& SetAsideFile() const { return setAside_; }

    // Returns false, after logging why with the key, when the value cannot
    // be turned into JSON (its to_json throws, a text that is not UTF-8, a
    // number that is not finite) or the write fails. Nothing is written then.
    template <class T>
    bool Save(std::string_view key, const T& value);

    // The stored value, or whenMissing when the key is absent. A stored value
    // that does not fit T is logged with the key and whenMissing is returned.
    template <class T>
    T Load(std::string_view key, T whenMissing) const;
    std::string Load(std::string_view key, const char* whenMissing) const {
        return Load<std::string>(key, whenMissing);
    }

    // Restores the stored value into the very object given, through its
    // from_json. Returns false and leaves the object untouched when the key
    // is missing or the stored value does not fit (logged with the key).
    // To keep that promise the restore of a copyable record is first tried
    // on a copy, so its from_json should touch nothing outside the object.
    // A type that cannot be copied is restored directly: its from_json must
    // itself check the value before it changes anything.
    template <class T>
    bool LoadInto(std::string_view key, T& target) const;

    bool HasKey(std::string_view key) const;
    // Every key, sorted (export of the whole save).
    std::vector<std::string> Keys() const;
    // The stored JSON text of a key, unparsed; nullopt when missing.
    std::optional<nlohmann::json> LoadJson(std::string_view key) const { return Read(key); }
    // Writes an already checked JSON value under key.
    bool SaveJson(std::string_view key, const nlohmann::json& value);
    // A consistent copy of the whole store into `file`, by SQLite's online backup; a failure
    // gives its reason. The copy is one file in rollback-journal mode.
    bool CopyTo(const std::filesystem::path& file, std::string& reason) const;
    bool Delete(std::string_view key);
    bool DeleteAll();

    // Every save, delete and delete-all made while a Batch lives goes into
    // one transaction, committed by Commit(). A failure of any of them, an
    // inner batch left uncommitted, or the outer batch destroyed without
    // Commit (an exception, an early return) rolls the whole batch back:
    // nothing of it is written. Batches nest; only the outermost commits.
    // Called with each key just before it is written or deleted, in every store of the
    // process. Only for tests that end the process between two writes of one save, to show
    // that a batch lands whole or not at all; the game never sets it.
    static void WatchWrites(void (*watcher)(std::string_view key));

    // Loads inside a batch share its one read transaction, which makes
    // reading many keys (restoring everything at start-up) over twice as
    // fast. A batch must end before its store does.
    class Batch {
    public:
        explicit Batch(SaveStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // False when the batch failed and was (or will be) rolled back.
        bool Commit();

    private:
        SaveStore& store_;
        bool ended_ = false;
    };

private:
    struct Impl;

    void Open();
    bool SetAside(const std::string& reason);
    void GiveUp(const std::string& reason);
    enum class Change { Put, Erase, EraseAll };
    bool Apply(Change change, std::string_view key, std::string_view json = {});
    bool FailSave(std::string_view key, std::string_view reason);
    void Checkpoint();
    std::optional<nlohmann::json> Read(std::string_view key) const;
    void ReportMismatch(std::string_view key, const nlohmann::json& stored,
                        std::string_view reason) const;
    void BeginBatch();
    bool EndBatch(bool commit);

    std::filesystem::path file_;
    std::filesystem::path setAside_;
    std::unique_ptr<Impl> impl_;
};

template <class T>
bool SaveStore::Save(std::string_view key, const T& value) {
    std::string text;
    try {
        const nlohmann::json json = value;
        if (!detail::AllFinite(json)) return FailSave(key, "it holds a number that is not finite");
        text = json.dump();
    } catch (const std::exception& e) {
        return FailSave(key, e.what());
    }
    return Apply(Change::Put, key, text);
}

template <class T>
T SaveStore::Load(std::string_view key, T whenMissing) const {
    std::optional<nlohmann::json> stored = Read(key);
    if (!stored) return whenMissing;
    if (!detail::Fits<T>(*stored)) {
        ReportMismatch(key, *stored, "it does not fit the type asked for");
        return whenMissing;
    }
    try {
        return stored->template get<T>();
    } catch (const std::exception& e) {
        ReportMismatch(key, *stored, e.what());
        return whenMissing;
    }
}

template <class T>
bool SaveStore::LoadInto(std::string_view key, T& target) const {
    std::optional<nlohmann::json> stored = Read(key);
    if (!stored) return false;
    if (!detail::Fits<T>(*stored)) {
        ReportMismatch(key, *stored, "it does not fit the object it is restored into");
        return false;
    }
    try {
        // A from_json that throws halfway would leave the target half
        // restored, so it runs on a copy first.
        if constexpr (std::is_copy_constructible_v<T> && !detail::FullyChecked<T>()) {
            T trial = target;
            stored->get_to(trial);
        }
        stored->get_to(target);
    } catch (const std::exception& e) {
        ReportMismatch(key, *stored, e.what());
        return false;
    }
    return true;
}

}  // namespace engine
