/*
 * Looks up each text key the game content asks for and then examines the text sheet itself. Keys
 * come from a list file, from tutorial rows and from row numbers; all of them pass through
 * CheckKey, which reports a key with no row or with an empty language. Two further passes walk the
 * rows of the text sheet, whether or not anything asks for them, to find repeated keys and
 * translations that disagree with the English text. CheckTexts runs all of this and needs the text
 * sheet to be loaded.
 */
#include "content_check/text_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace pixling {
namespace {

// A text as a message quotes it: cut after a few words.
std::string DescribeText(const std::string& text) {
    constexpr size_t kShown = 40;
    if (text.size() <= kShown) return text;
    // Lengths are in bytes, and text[cut] is the first byte dropped. While that is a UTF-8
    // continuation byte (10xxxxxx) the cut moves back, so no character is split. In a text of
    // three-byte Korean syllables byte 40 lies inside the one that starts at 39, so the cut
    // becomes 39 and 13 syllables remain.
    size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

// Serves both as the path below the content folder and as the place named in problems.
constexpr const char* kKeyList = "sheets/text_keys.txt";

// What is missing of a key's texts, or "" when every language has one.
std::string MissingTexts(const General& texts, const std::string& key) {
    // Find gives null for a key without a row, and that must be ruled out before the addresses of
    // its texts are taken.
    const GeneralData* row = texts.Find(key);
    if (!row) return "has no row in the text sheet";
    std::string missing;
    for (auto [language, text] :
         {std::pair{"English", &row->Eng()}, std::pair{"Korean", &row->Kor()},
          std::pair{"Japanese", &row->Jap()}}) {
        if (!text->empty()) continue;
        // Builds a comma-separated list: with two texts empty the result reads "has no Korean,
        // Japanese text".
        missing += (missing.empty() ? "" : ", ") + std::string(language);
    }
    return missing.empty() ? "" : "has no " + missing + " text";
}

// All missing languages of a key go into one problem. A key asked for from two places is reported
// at both.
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
    // Blank lines are counted too, so the number reported matches the line in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        // getline removes only the line feed. In a file with CRLF endings the carriage return
        // would stay part of the key and no row would match. It goes before the empty test, so
        // that a blank CRLF line is skipped as well.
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
        // This key is built from the name and has no column of its own, so its problems are placed
        // at the name.
        CheckKey(texts, SheetPlace("TutorialSheet", at, "name"), row.Name() + "Expl", problems);
        CheckKey(texts, SheetPlace("TutorialSheet", at, "title"), row.Title(), problems);
        CheckKey(texts, SheetPlace("TutorialSheet", at, "buttonname"), row.Buttonname(), problems);
    }
}

// Keys made of a prefix and a row number, over the rows of the sheets that name them.
void CheckNumberedKeys(const ContentSheets& s, const General& texts, ContentProblems& problems) {
    // Walks a sheet's rows and checks the keys that keysOf returns for each row number. A null
    // sheet is skipped here, which lets the calls below go without tests. The lambdas that read
    // s.relic run only after this test.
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
        // Yields keys at the first row of each complete family and an empty list elsewhere. With
        // four ranks and 10 rows, rows 0 and 4 give families 0 and 1, while row 8 is skipped
        // because 8 + 4 exceeds 10.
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
        // insert reports false in second when the key is already in the set, so the first row
        // passes and each later one is reported.
        if (seen.insert(texts[i].Key()).second) continue;
        problems.push_back(
            {SheetPlace("General", static_cast<int>(i), "key"),
             "repeats the key \"" + texts[i].Key() + "\"; only its first row is shown"});
    }
}

// The "{0}" placeholders of a text, sorted: the caller fills them in every language alike.
std::vector<std::string> Placeholders(const std::string& text) {
    // Only braces around one or more digits count: "{0}" and "{10}" are taken, "{}" and "{x}" are
    // not. Repeats are kept, so a text that uses "{0}" twice differs from one that uses it once.
    std::vector<std::string> found;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        size_t close = open + 1;
        while (close < text.size() && text[close] >= '0' && text[close] <= '9') ++close;
        if (close > open + 1 && close < text.size() && text[close] == '}')
            found.push_back(text.substr(open, close - open + 1));
    }
    // Word order differs between languages, so only which placeholders occur, and how often,
    // should matter.
    std::sort(found.begin(), found.end());
    return found;
}

// The rich-text tags of a text ("<color=#8fe3ff>", "</color>"), sorted.
std::vector<std::string> Tags(const std::string& text) {
    std::vector<std::string> found;
    for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        // With no ">" after this point no later "<" can be closed either, so the search ends.
        size_t close = text.find('>', open);
        if (close == std::string::npos) break;
        // Steps over the slash of a closing tag by adding the condition as 0 or 1: the name starts
        // at index 1 in "<b>" and at 2 in "</b>".
        const size_t name = open + 1 + (open + 1 < close && text[open + 1] == '/');
        // A name must start with a letter, so "<3" is no tag. The search resumes just after that
        // "<", and in "<3 <b>" it still finds "<b>". The cast is needed because isalpha is
        // undefined for negative values, which bytes of Korean or Japanese text can be where char
        // is signed.
        if (name < close && std::isalpha(static_cast<unsigned char>(text[name])))
            found.push_back(text.substr(open, close - open + 1));
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string Joined(const std::vector<std::string>& parts) {
    if (parts.empty()) return "none";
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
    return text;
}

// Texts every language writes alike: a button word and the name of the English language.
constexpr std::array<std::string_view, 2> kSameInEveryLanguage = {"OK", "English"};

// True when the text holds a word of two or more Latin letters outside its tags.
bool HasLatinWord(const std::string& text) {
    // Length of the current run of letters; anything else, a tag included, sets it back to 0. "5
    // m" has no word, "5 min" has one.
    int run = 0;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        if (c == '>') inTag = false;
        const bool latin = !inTag && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
        run = latin ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

// Every language of a key fills the same placeholders and uses the same tags, and the Korean
// and Japanese texts are not the English one left untranslated.
void CheckTranslations(const General& texts, ContentProblems& problems) {
    for (size_t i = 0; i < texts.size(); ++i) {
        const GeneralData& row = texts[i];
        const int at = static_cast<int>(i);
        const std::string quoted = "text key \"" + row.Key() + "\"";
        // The English text is the reference for both other languages, so its placeholders and tags
        // are collected once per row.
        const std::vector<std::string> placeholders = Placeholders(row.Eng());
        const std::vector<std::string> tags = Tags(row.Eng());
        for (auto [column, language, text] :
             {std::tuple{"kor", "Korean", &row.Kor()}, std::tuple{"jap", "Japanese", &row.Jap()}}) {
            const std::string place = SheetPlace("General", at, column);
            if (std::vector<std::string> own = Placeholders(*text); own != placeholders) {
                problems.push_back({place, quoted + " fills " + Joined(placeholders) +
                                               " in English but " + Joined(own) + " in " +
                                               language});
            }
            if (std::vector<std::string> own = Tags(*text); own != tags) {
                problems.push_back({place, quoted + " has the tags " + Joined(tags) +
                                               " in English but " + Joined(own) + " in " +
                                               language});
            }
            const bool same = *text == row.Eng() &&
                              std::find(kSameInEveryLanguage.begin(), kSameInEveryLanguage.end(),
                                        *text) == kSameInEveryLanguage.end();
            // Identical texts without a word, such as "100%" or a lone placeholder, need no
            // translation and pass.
            if (same && HasLatinWord(*text)) {
                problems.push_back({place, quoted + " has the English text in " + language +
                                               " (untranslated: \"" + DescribeText(*text) + "\")"});
            }
        }
    }
}

}  // namespace

void CheckTexts(const std::filesystem::path& contentDir, const ContentSheets& sheets,
                ContentProblems& problems) {
    // Every check below reads the text sheet, so without it there is nothing to compare.
    if (!sheets.general) return;
    CheckKeyList(contentDir, *sheets.general, problems);
    if (sheets.tutorial) CheckTutorialKeys(*sheets.tutorial, *sheets.general, problems);
    CheckNumberedKeys(sheets, *sheets.general, problems);
    CheckDuplicates(*sheets.general, problems);
    CheckTranslations(*sheets.general, problems);
}

}  // namespace pixling
