#pragma once
// The text sheet: one row per text key with its English, Korean and Japanese text. Keys match
// exactly; the first row of a key wins.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "numbers/data_sheet.h"
#include "numbers/row_schema_fwd.h"

namespace engine {
class Content;
}

namespace pixling {

class GeneralData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/General";

    static const RowSchema<GeneralData>& Schema();

    const std::string& Key() const { return key; }
    void SetKey(std::string v) {
        key = std::move(v);
        ++keyChanges;
    }
    // Counts the changes of any row's key, so an index of keys knows when it is stale.
    static uint64_t KeyChanges() { return keyChanges; }
    const std::string& Eng() const { return eng; }
    void SetEng(std::string v) { eng = std::move(v); }
    const std::string& Kor() const { return kor; }
    void SetKor(std::string v) { kor = std::move(v); }
    const std::string& Jap() const { return jap; }
    void SetJap(std::string v) { jap = std::move(v); }

private:
    static inline uint64_t keyChanges = 0;
    std::string key;
    std::string eng;
    std::string kor;
    std::string jap;
};

class General : public DataSheet<GeneralData> {
public:
    // The first row of that key, or null. A hash lookup: texts are fetched by key all the time.
    const GeneralData* Find(std::string_view key) const;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // Built on first use and again when the rows changed (the table is public, so rows can be
    // added, replaced or re-keyed after loading).
    mutable std::unordered_map<std::string, const GeneralData*, KeyHash, std::equal_to<>> index_;
    mutable size_t indexedRows_ = 0;
    mutable const void* indexedFirst_ = nullptr;
    mutable const void* indexedLast_ = nullptr;
    mutable uint64_t indexedKeyChanges_ = ~uint64_t{0};
    void Reindex() const;
};

inline constexpr const char* kGeneralSheetPath = GeneralData::kSheetPath;

void RegisterPresentationSheets(engine::Content& content);

}  // namespace pixling
