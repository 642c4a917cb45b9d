#include "content_check/text_check.h"

#include <fstream>
#include <set>
#include <string>

namespace pixling {
namespace {

constexpr const char* kKeyList = "sheets/text_keys.txt";

// What is missing of a key's texts, or "" when every language has one.
std::string MissingTexts(const General& texts, const std::string& key) {
    const GeneralData* row = texts.Find(key);
    if (!row) return "has no row in the text sheet";
    std::string missing;
    for (auto [language, text] :
         {std::pair{"English", &row->Eng()}, std::pair{"Korean", &row->Kor()},
          std::pair{"Japanese", &row->Jap()}}) {
        if (!text->empty()) continue;
        missing += (missing.empty() ? "" : ", ") + std::string(language);
    }
    return missing.empty() ? "" : "has no " + missing + " text";
}

void CheckKey(const General& texts, const std::string& place, const std::string& key,
              ContentProblems& problems) {
    std::string missing = MissingTexts(texts, key);
    if (!missing.empty()) problems.push_back({place, "text key \"" + key + "\" " + missing});
}

void CheckKeyList(const std::filesystem::path& contentDir, const General& texts,
                  ContentProblems& problems) {
    std::ifstream in(contentDir / kKeyList);
    if (!in) {
        problems.push_back({kKeyList, "cannot be read"});
        return;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        CheckKey(texts, std::string(kKeyList) + " line " + std::to_string(number), line, problems);
    }
}

void CheckTutorialKeys(const TutorialSheet& tutorials, const General& texts,
                       ContentProblems& problems) {
    for (size_t i = 0; i < tutorials.size(); ++i) {
        const TutorialSheetData& row = tutorials[i];
        const int at = static_cast<int>(i);
        CheckKey(texts, SheetPlace("TutorialSheet", at, "name"), row.Name(), problems);
        CheckKey(texts, SheetPlace("TutorialSheet", at, "name"), row.Name() + "Expl", problems);
        CheckKey(texts, SheetPlace("TutorialSheet", at, "title"), row.Title(), problems);
        CheckKey(texts, SheetPlace("TutorialSheet", at, "buttonname"), row.Buttonname(), problems);
    }
}

// Only the first row of a key is ever shown.
void CheckDuplicates(const General& texts, ContentProblems& problems) {
    std::set<std::string> seen;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (seen.insert(texts[i].Key()).second) continue;
        problems.push_back(
            {SheetPlace("General", static_cast<int>(i), "key"),
             "repeats the key \"" + texts[i].Key() + "\"; only its first row is shown"});
    }
}

}  // namespace

void CheckTexts(const std::filesystem::path& contentDir, const ContentSheets& sheets,
                ContentProblems& problems) {
    if (!sheets.general) return;
    CheckKeyList(contentDir, *sheets.general, problems);
    if (sheets.tutorial) CheckTutorialKeys(*sheets.tutorial, *sheets.general, problems);
    CheckDuplicates(*sheets.general, problems);
}

}  // namespace pixling
