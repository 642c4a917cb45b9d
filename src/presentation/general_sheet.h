#pragma once
// The text sheet: one row per text key with its English, Korean and Japanese text. Keys match
// exactly; the first row of a key wins.

#include <string>
#include <string_view>

#include "numbers/data_sheet.h"
#include "numbers/row_schema.h"

namespace engine {
class Content;
}

namespace pixling {

class GeneralData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/General";

    static const RowSchema<GeneralData>& Schema();

    const std::string& Key() const { return key; }
    void SetKey(std::string v) { key = std::move(v); }
    const std::string& Eng() const { return eng; }
    void SetEng(std::string v) { eng = std::move(v); }
    const std::string& Kor() const { return kor; }
    void SetKor(std::string v) { kor = std::move(v); }
    const std::string& Jap() const { return jap; }
    void SetJap(std::string v) { jap = std::move(v); }

private:
    std::string key;
    std::string eng;
    std::string kor;
    std::string jap;
};

class General : public DataSheet<GeneralData> {
public:
    // The first row of that key, or null.
    const GeneralData* Find(std::string_view key) const;
};

inline constexpr const char* kGeneralSheetPath = GeneralData::kSheetPath;

void RegisterPresentationSheets(engine::Content& content);

}  // namespace pixling
