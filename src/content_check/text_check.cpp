#include "content_check/text_check.h"

#include <fstream>
#include <set>
#include <string>
#include <vector>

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

// Keys made of a prefix and a row number, over the rows of the sheets that name them.
void CheckNumberedKeys(const ContentSheets& s, const General& texts, ContentProblems& problems) {
    auto each = [&](const auto& sheet, const std::string& name, const auto& keysOf) {
        if (!sheet) return;
        for (size_t i = 0; i < sheet->size(); ++i) {
            for (const std::string& key : keysOf(i))
                CheckKey(texts, SheetPlace(name, static_cast<int>(i)), key, problems);
        }
    };
    using Keys = std::vector<std::string>;
    auto n = [](size_t i) { return std::to_string(i); };
    each(s.evol, "Evol", [&](size_t look) {
        return Keys{"MonTitle" + n(look), "MonExpl" + n(look)};
    });
    each(s.objectInfo, "ObjectInfoSheet", [&](size_t id) {
        return Keys{"PetTitle" + n(id), "PetExpl" + n(id)};
    });
    each(s.achieve, "AchieveSheet", [&](size_t id) {
        return Keys{"AchieveTitle" + n(id), "AchieveExpl" + n(id)};
    });
    // A relic popup names the family of the relic: the first row of each family stands for it.
    each(s.relic, "RelicSheet", [&](size_t row) {
        const size_t ranks = GotchaSheetData::kRanks;
        if (row % ranks != 0 || row + ranks > s.relic->size()) return Keys{};
        const size_t family = row / ranks;
        return Keys{"RelicTitle" + n(family), "RelicExpl" + n(family) + "-0"};
    });
    // Offers 0 and 1 share one label, 2 and 3 the other.
    each(s.rewardedAd, "RewardedAdSheet", [&](size_t id) { return Keys{"Reward" + n(id / 2)}; });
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
    CheckNumberedKeys(sheets, *sheets.general, problems);
    CheckDuplicates(*sheets.general, problems);
}

}  // namespace pixling
