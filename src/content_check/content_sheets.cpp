/*
 * Loads the content's sheets and words the places used in problem messages. A sheet that fails to
 * load adds its problems to the shared list and stays null, while loading goes on with the next
 * one.
 */
#include "content_check/content_sheets.h"

#include <exception>

#include "numbers/sheet_loader.h"

namespace pixling {
namespace {

// Returns null on failure, so users of ContentSheets have to allow for null members. A
// SheetLoadError can carry several problems, and each becomes its own entry with row and column;
// other exceptions give one entry for the sheet as a whole.
template <class Sheet>
std::shared_ptr<Sheet> Load(const std::filesystem::path& contentDir, const std::string& name,
                            ContentProblems& problems) {
    try {
        return LoadSheetFile<Sheet>(SheetFile(contentDir, "ScriptableObject/" + name));
    } catch (const SheetLoadError& error) {
        for (const SheetProblem& problem : error.Problems()) {
            problems.push_back({SheetPlace(name, problem.row, problem.column), problem.message});
        }
    } catch (const std::exception& error) {
        problems.push_back({SheetPlace(name), error.what()});
    }
    return nullptr;
}

}  // namespace

std::string SheetPlace(const std::string& name) {
    return "sheets/" + name + ".json";
}

// A negative `row` or an empty `column` is left out. Row 3 and "pattern" of BoxSheet give
// "sheets/BoxSheet.json rows[3].pattern"; with row -1 it is "sheets/BoxSheet.json pattern".
std::string SheetPlace(const std::string& name, int row, const std::string& column) {
    std::string place = SheetPlace(name);
    if (row >= 0) place += " rows[" + std::to_string(row) + "]";
    if (!column.empty()) place += (row >= 0 ? "." : " ") + column;
    return place;
}

ContentSheets LoadContentSheets(const std::filesystem::path& dir, ContentProblems& problems) {
    ContentSheets s;
    s.ability = Load<AbilitySheet>(dir, "AbilitySheet", problems);
    s.skill = Load<SkillSheet>(dir, "SkillSheet", problems);
    s.relic = Load<RelicSheet>(dir, "RelicSheet", problems);
    s.evol = Load<Evol>(dir, "Evol", problems);
    s.wave = Load<WaveSheet>(dir, "WaveSheet", problems);
    s.box = Load<BoxSheet>(dir, "BoxSheet", problems);
    s.boss = Load<BossSheet>(dir, "BossSheet", problems);
    s.object = Load<ObjectSheet>(dir, "ObjectSheet", problems);
    s.objectInfo = Load<ObjectInfoSheet>(dir, "ObjectInfoSheet", problems);
    s.gotcha = Load<GotchaSheet>(dir, "GotchaSheet", problems);
    s.tutorial = Load<TutorialSheet>(dir, "TutorialSheet", problems);
    s.exchange = Load<ExchangeSheet>(dir, "ExchangeSheet", problems);
    s.achieve = Load<AchieveSheet>(dir, "AchieveSheet", problems);
    s.rewardedAd = Load<RewardedAdSheet>(dir, "RewardedAdSheet", problems);
    s.general = Load<General>(dir, "General", problems);
    return s;
}

}  // namespace pixling
