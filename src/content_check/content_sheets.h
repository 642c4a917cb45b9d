#pragma once
// Every data sheet of the game, loaded from a content folder through the one sheet loader. A
// sheet that fails to load is null and its problems are reported at its file, row and column.

#include <filesystem>
#include <memory>
#include <string>

#include "battle/battle_sheets.h"
#include "content_check/content_problem.h"
#include "economy/evol_sheet.h"
#include "numbers/number_sheets.h"
#include "presentation/general_sheet.h"
#include "progression/progression_sheets.h"
#include "services/rewarded_ad_sheet.h"

namespace pixling {

struct ContentSheets {
    std::shared_ptr<AbilitySheet> ability;
    std::shared_ptr<SkillSheet> skill;
    std::shared_ptr<RelicSheet> relic;
    std::shared_ptr<Evol> evol;
    std::shared_ptr<WaveSheet> wave;
    std::shared_ptr<BoxSheet> box;
    std::shared_ptr<BossSheet> boss;
    std::shared_ptr<ObjectSheet> object;
    std::shared_ptr<ObjectInfoSheet> objectInfo;
    std::shared_ptr<GotchaSheet> gotcha;
    std::shared_ptr<TutorialSheet> tutorial;
    std::shared_ptr<ExchangeSheet> exchange;
    std::shared_ptr<AchieveSheet> achieve;
    std::shared_ptr<RewardedAdSheet> rewardedAd;
    std::shared_ptr<General> general;
};

ContentSheets LoadContentSheets(const std::filesystem::path& contentDir, ContentProblems& problems);

// "sheets/<Name>.json", the place of a sheet's problems.
std::string SheetPlace(const std::string& name);
// "sheets/<Name>.json rows[3].pattern"; row -1 and an empty column leave out their parts.
std::string SheetPlace(const std::string& name, int row, const std::string& column = "");

}  // namespace pixling
