#pragma once
// The text sheet "ScriptableObject/General": one row per text key with the
// English, Korean and Japanese texts. Texts may hold rich-text tags and the
// placeholder "{0}", which the caller fills.

#include <string>

#include "numbers/data_sheet.h"
#include "numbers/row_schema.h"

namespace pixling {

class GeneralData {
public:
    std::string key;
    std::string eng;
    std::string kor;
    std::string jap;

    const std::string& Key() const { return key; }
    const std::string& Eng() const { return eng; }
    const std::string& Kor() const { return kor; }
    const std::string& Jap() const { return jap; }

    static const RowSchema<GeneralData>& Schema();
};

class General : public DataSheet<GeneralData> {};

inline constexpr const char* kGeneralSheetPath = "ScriptableObject/General";

}  // namespace pixling
