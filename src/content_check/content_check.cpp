/*
 * Runs the content checks in sequence and turns the result into printed lines and an exit status.
 * Sheets are loaded first because the later steps take them as input, and the assets to look for
 * are derived from them.
 */
#include "content_check/content_check.h"

#include <ostream>

#include "content_check/asset_check.h"
#include "content_check/content_sheets.h"
#include "content_check/sheet_invariants.h"
#include "content_check/text_check.h"
#include "content_check/used_assets.h"

namespace pixling {

ContentProblems CheckContent(const std::filesystem::path& contentDir) {
    ContentProblems problems;
    // Without the folder the check ends with this one problem, instead of a list of failures that
    // all have the same cause.
    if (!std::filesystem::is_directory(contentDir)) {
        problems.push_back({contentDir.string(), "is not a folder"});
        return problems;
    }
    ContentSheets sheets = LoadContentSheets(contentDir, problems);
    CheckSheetInvariants(sheets, problems);
    CheckTexts(contentDir, sheets, problems);
    CheckAssets(contentDir, UsedAssets(sheets), problems);
    return problems;
}

int RunContentCheck(const std::filesystem::path& contentDir, std::ostream& out) {
    ContentProblems problems = CheckContent(contentDir);
    for (const ContentProblem& problem : problems) {
        out << problem.place << ": " << problem.message << "\n";
    }
    if (problems.empty()) {
        out << "content " << contentDir.string() << ": no problems\n";
        return 0;
    }
    out << "content " << contentDir.string() << ": " << problems.size()
        << (problems.size() == 1 ? " problem\n" : " problems\n");
    return 1;
}

}  // namespace pixling
