/*
 * Checks rules that hold between rows and between sheets: numbers of rows, rows found by position
 * and values that point into another sheet. The checks only append to the problem list and do not
 * stop one another, so one run can show faults in several sheets. CheckSheetInvariants runs them
 * for the sheets that loaded; a check that needs a second sheet tests it for null and leaves out
 * just that comparison. The positions and limits mirror how the game indexes its sheets, so they
 * have to change together with it.
 */
#include "content_check/sheet_invariants.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/field_object_kinds.h"
#include "progression/locked_features.h"

namespace pixling {
namespace {

// Skill rows the game addresses by position.
constexpr size_t kSkillRows = 5;
constexpr size_t kTwiceValueRow = 1;

std::string Count(size_t n) {
    return std::to_string(n);
}

int32_t Raw(AbilityType type) {
    return static_cast<int32_t>(type);
}

// Wants exactly one row of each type from 0 up to DiscountRate, so a missing type and a duplicate
// are both reported. Rows of a type beyond that range are not looked at.
void CheckAbilities(const AbilitySheet& sheet, ContentProblems& problems) {
    for (int32_t type = 0; type <= Raw(AbilityType::DiscountRate); ++type) {
        size_t rows = 0;
        for (const auto& row : sheet.dataArray) rows += Raw(row->ABILITYTYPE()) == type;
        if (rows == 1) continue;
        problems.push_back(
            {SheetPlace("AbilitySheet"),
             "needs one row of ability type " + std::to_string(type) + ", has " + Count(rows)});
    }
}

// A wrong number of rows does not end the check, so the tests by position have to guard their own
// index.
void CheckSkills(const SkillSheet& sheet, ContentProblems& problems) {
    const std::string name = "SkillSheet";
    if (sheet.size() != kSkillRows) {
        problems.push_back({SheetPlace(name), "needs " + Count(kSkillRows) +
                                                  " rows (one per skill button), has " +
                                                  Count(sheet.size())});
    }
    // The double-value skill and the skill-reset ad button are reached by row.
    const std::pair<size_t, AbilityType> fixed[] = {
        {kTwiceValueRow, AbilityType::TwiceValue},
        {SkillSheetData::kAdvertisementRow, AbilityType::Advertisement},
    };
    for (auto [row, type] : fixed) {
        // The size test comes first so that a short sheet is reported here instead of being read
        // past its end.
        if (row < sheet.size() && sheet[row].ABILITYTYPE() == type) continue;
        problems.push_back({SheetPlace(name, static_cast<int>(row), "abilitytype"),
                            "must be skill " + std::to_string(Raw(type))});
    }
    // The fixed rows alone do not settle it: with both of them right, another row could still
    // repeat a skill and push one out. The loop counts through every number from BlackHole to
    // Advertisement.
    for (int32_t type = Raw(AbilityType::BlackHole); type <= Raw(AbilityType::Advertisement);
         ++type) {
        size_t rows = 0;
        for (const auto& row : sheet.dataArray) rows += Raw(row->ABILITYTYPE()) == type;
        if (rows == 1) continue;
        problems.push_back({SheetPlace(name), "needs one row of skill " + std::to_string(type) +
                                                  ", has " + Count(rows)});
    }
}

// The rows are judged one by one even when their number is wrong. A pos of 3 or 5 numbers is
// reported, as only exactly 4 make a body box.
void CheckEvolution(const Evol& sheet, ContentProblems& problems) {
    if (sheet.size() != EvolData::kForms) {
        problems.push_back({SheetPlace("Evol"), "needs " + Count(EvolData::kForms) +
                                                    " rows (one per form), has " +
                                                    Count(sheet.size())});
    }
    // Every look's body box is read when the character takes it.
    for (size_t i = 0; i < sheet.size(); ++i) {
        if (sheet[i].Pos().size() == 4) continue;
        problems.push_back(
            {SheetPlace("Evol", static_cast<int>(i), "pos"), "must hold the body box (4 numbers)"});
    }
}

// Needs s.relic to be loaded. The evolution and gotcha sheets are optional, and a null one only
// switches off its own comparison.
void CheckRelics(const ContentSheets& s, ContentProblems& problems) {
    const RelicSheet& relics = *s.relic;
    const std::string name = "RelicSheet";
    if (relics.size() % GotchaSheetData::kRanks != 0) {
        problems.push_back({SheetPlace(name), "needs four rows per relic family, has " +
                                                  Count(relics.size()) + " rows"});
    }
    for (size_t i = 0; i < relics.size(); ++i) {
        // One inserted or deleted row shifts those after it, so a single slip can bring a whole
        // run of these messages.
        if (relics[i].Id() == static_cast<int32_t>(i)) continue;
        problems.push_back({SheetPlace(name, static_cast<int>(i), "id"),
                            "must equal the row's position " + Count(i) + ", got " +
                                std::to_string(relics[i].Id())});
    }
    // Rounds down, so an incomplete family does not count: with four rows per family, 10 rows give
    // 2 families.
    size_t families = relics.size() / GotchaSheetData::kRanks;
    if (s.evol) {
        // A grade up earns the relic of the line it leaves.
        size_t lines = s.evol->size() / EvolData::kFormsPerLine;
        if (families < lines) {
            problems.push_back({SheetPlace(name), "needs a relic family per line of forms (" +
                                                      Count(lines) + "), has " + Count(families)});
        }
    }
    // Each gotcha row stands for a relic family, so a row beyond the last family would draw from
    // relics that are not there. Fewer rows than families are accepted.
    if (s.gotcha && s.gotcha->size() > families) {
        problems.push_back({SheetPlace("GotchaSheet"), "draws from " + Count(s.gotcha->size()) +
                                                           " relic families, the relic sheet has " +
                                                           Count(families)});
    }
}

// Needs s.object to be loaded. Without the object info sheet only the id and level of each row are
// tested.
void CheckFieldObjects(const ContentSheets& s, ContentProblems& problems) {
    const ObjectSheet& levels = *s.object;
    const std::string name = "ObjectSheet";
    const size_t perObject = ObjectSheetData::kObjectLevels;
    // With 20 levels, 3 field objects need 60 rows. A wrong total does not stop the row checks
    // below, which then show where the order breaks.
    if (s.objectInfo && levels.size() != s.objectInfo->size() * perObject) {
        problems.push_back({SheetPlace(name), "needs " + Count(perObject) +
                                                  " rows per field object (" +
                                                  Count(s.objectInfo->size()) + " objects), has " +
                                                  Count(levels.size())});
    }
    // Each object takes its look from one shared blend at id / (objects - 1).
    if (s.objectInfo && s.objectInfo->size() < 2) {
        // With a single object that divisor would be 0.
        problems.push_back({SheetPlace("ObjectInfoSheet"),
                            "needs at least 2 field objects, has " + Count(s.objectInfo->size())});
    }
    // Each object is of a kind the field knows, named in its row.
    for (size_t i = 0; s.objectInfo && i < s.objectInfo->size(); ++i) {
        const std::string& kind = (*s.objectInfo)[i].Expl();
        if (FindFieldObjectKind(kind)) continue;
        // Built from the kinds themselves, so a new kind shows up in the message without a change
        // here.
        std::string known;
        for (const FieldObjectKind& k : FieldObjectKinds()) {
            known += (known.empty() ? "" : ", ") + std::string(k.key);
        }
        problems.push_back(
            {SheetPlace("ObjectInfoSheet", static_cast<int>(i), "expl"),
             "names no field-object kind (\"" + kind + "\"; the kinds are " + known + ")"});
    }
    // Rows are found by position: object id x 20 + level - 1.
    for (size_t i = 0; i < levels.size(); ++i) {
        const ObjectSheetData& row = levels[i];
        // Turns the position formula round: row 45 has to be id 45 / 20 = 2 and level 45 % 20 + 1
        // = 6, and 2 x 20 + 6 - 1 leads back to 45.
        auto id = static_cast<int32_t>(i / perObject);
        auto level = static_cast<int32_t>(i % perObject + 1);
        if (row.Id() != id) {
            problems.push_back({SheetPlace(name, static_cast<int>(i), "id"),
                                "must be " + std::to_string(id) + " at this position, got " +
                                    std::to_string(row.Id())});
        }
        if (row.Level() != level) {
            problems.push_back({SheetPlace(name, static_cast<int>(i), "level"),
                                "must be " + std::to_string(level) + " at this position, got " +
                                    std::to_string(row.Level())});
        }
    }
}

void CheckWaves(const ContentSheets& s, ContentProblems& problems) {
    if (s.wave->size() == 0) {
        problems.push_back({SheetPlace("WaveSheet"), "needs at least one wave"});
        return;
    }
    // Without the boss sheet a pattern length of 0 cannot be judged, since it is allowed for a
    // boss wave and wrong for any other.
    if (!s.boss) return;
    // A wave without boss draws box rows until their weights reach its pattern length.
    for (size_t i = 0; i < s.wave->size(); ++i) {
        const WaveSheetData& row = (*s.wave)[i];
        if (row.Patternlength() >= 1 || s.boss->IsBossWave(row.Wave())) continue;
        problems.push_back({SheetPlace("WaveSheet", static_cast<int>(i), "patternlength"),
                            "must be at least 1 for a wave without a boss"});
    }
}

void CheckBosses(const ContentSheets& s, ContentProblems& problems) {
    const BossSheet& bosses = *s.boss;
    const std::string name = "BossSheet";
    for (size_t i = 0; i < bosses.size(); ++i) {
        const BossSheetData& row = bosses[i];
        // Waves count from 0 here, so with 100 waves the last valid number is 99 and 100 is
        // already reported.
        if (s.wave && row.Wave() >= static_cast<int32_t>(s.wave->size())) {
            problems.push_back({SheetPlace(name, static_cast<int>(i), "wave"),
                                "names wave " + std::to_string(row.Wave()) +
                                    ", the wave sheet has " + Count(s.wave->size()) + " waves"});
        }
        // The reward id is taken as a field object's index only for a pet; for other rewards it is
        // not tested here.
        if (row.BOSSREWARD() == BossReward::pet && s.objectInfo &&
            row.Rewardid() >= static_cast<int32_t>(s.objectInfo->size())) {
            problems.push_back({SheetPlace(name, static_cast<int>(i), "rewardid"),
                                "names field object " + std::to_string(row.Rewardid()) +
                                    ", there are " + Count(s.objectInfo->size())});
        }
    }
    // The boss of row b takes the body box of form b + 1.
    if (s.evol && bosses.size() >= s.evol->size()) {
        // With 20 forms, 19 bosses fit: the last sits in row 18 and takes form 19. A twentieth
        // would ask for form 20, one past the end.
        problems.push_back({SheetPlace(name), "has " + Count(bosses.size()) +
                                                  " bosses; the evolution sheet gives forms for " +
                                                  Count(s.evol->size() - 1)});
    }
}

// Tests both directions: each locked button needs a tutorial, and each tutorial has to name a
// locked button. Two tutorials for the same button pass.
void CheckTutorials(const ContentSheets& s, ContentProblems& problems) {
    const TutorialSheet& tutorials = *s.tutorial;
    const std::string name = "TutorialSheet";
    for (std::string_view feature : kLockedFeatures) {
        bool found = std::any_of(tutorials.dataArray.begin(), tutorials.dataArray.end(),
                                 [&](const auto& row) { return row->Buttonname() == feature; });
        if (found) continue;
        problems.push_back({SheetPlace(name), "needs a tutorial that unlocks the locked button " +
                                                  std::string(feature) +
                                                  "; without one it never opens"});
    }
    for (size_t i = 0; i < tutorials.size(); ++i) {
        const TutorialSheetData& row = tutorials[i];
        bool known = std::find(kLockedFeatures.begin(), kLockedFeatures.end(), row.Buttonname()) !=
                     kLockedFeatures.end();
        if (!known) {
            problems.push_back({SheetPlace(name, static_cast<int>(i), "buttonname"),
                                "names no locked menu button: " + row.Buttonname()});
        }
        // A wave tutorial's event value is the wave number, 1 to the number of waves.
        if (s.wave && row.TUTORIALPARAMENUM() == TutorialParamEnum::wave &&
            row.Unlockphase() > static_cast<int32_t>(s.wave->size())) {
            // Unlike a boss's wave, this number counts from 1, so with 100 waves 100 is still
            // valid and 101 is reported.
            problems.push_back({SheetPlace(name, static_cast<int>(i), "unlockphase"),
                                "is past the last wave (" + Count(s.wave->size()) + ")"});
        }
    }
}

void CheckExchange(const ContentSheets& s, ContentProblems& problems) {
    // The evolution rows give the number of prices wanted, so without that sheet there is nothing
    // to compare with.
    if (!s.evol) return;
    // A pixel offer is priced by the evolution stage, the final one included.
    for (size_t i = 0; i < s.exchange->size(); ++i) {
        const ExchangeSheetData& row = (*s.exchange)[i];
        // Offers that sell something else need no price per stage, and a list longer than needed
        // is accepted.
        if (!row.SellsPixels() || row.Cost().size() >= s.evol->size()) continue;
        problems.push_back({SheetPlace("ExchangeSheet", static_cast<int>(i), "cost"),
                            "needs a price per evolution stage (" + Count(s.evol->size()) +
                                "), has " + Count(row.Cost().size())});
    }
}

// The offers' labels: crystals as a number, time in whole minutes.
std::string Describe(const AdOfferReward& reward) {
    if (reward.type == ResourceType::crystal) return std::to_string(reward.amount) + " crystals";
    return std::to_string(reward.amount) + " seconds of double speed";
}

// Compares each row with the reward at the same position in kAdOfferRewards, so the sheet cannot
// promise something other than that reward. Where one of the two is longer, the surplus is left
// out here; CheckRowCount judges the number of rows.
void CheckAdOffers(const RewardedAdSheet& offers, ContentProblems& problems) {
    for (size_t i = 0; i < offers.size() && i < kAdOfferRewards.size(); ++i) {
        const AdOfferReward& reward = kAdOfferRewards[i];
        const bool crystal = offers[i].RESOURCETYPE() == ResourceType::crystal;
        const bool sameKind = crystal == (reward.type == ResourceType::crystal);
        // The amount counts only between equal kinds, as 50 crystals and 50 seconds cannot be
        // compared; for different kinds the report points at resourcetype instead.
        if (sameKind && offers[i].Amount() == reward.amount) continue;
        problems.push_back({SheetPlace("RewardedAdSheet", static_cast<int>(i),
                                       sameKind ? "amount" : "resourcetype"),
                            "the offer grants " + Describe(reward) + "; its row must say so"});
    }
}

// A null sheet passes without a message, as its failed loading is reported elsewhere. The text in
// why tells the reader what one row stands for.
template <class Sheet>
void CheckRowCount(const std::shared_ptr<Sheet>& sheet, const std::string& name, size_t rows,
                   const std::string& why, ContentProblems& problems) {
    if (!sheet || sheet->size() == rows) return;
    problems.push_back({SheetPlace(name), "needs " + Count(rows) + " rows (" + why + "), has " +
                                              Count(sheet->size())});
}

}  // namespace

// The order of the calls is the order of the problems in the report. The checks that get a single
// sheet by reference rely on the null test made here.
void CheckSheetInvariants(const ContentSheets& s, ContentProblems& problems) {
    if (s.ability) CheckAbilities(*s.ability, problems);
    if (s.skill) CheckSkills(*s.skill, problems);
    if (s.evol) CheckEvolution(*s.evol, problems);
    if (s.relic) CheckRelics(s, problems);
    if (s.object) CheckFieldObjects(s, problems);
    if (s.box && s.box->size() == 0) {
        problems.push_back({SheetPlace("BoxSheet"), "needs at least one spawn pattern"});
    }
    if (s.wave) CheckWaves(s, problems);
    if (s.boss) CheckBosses(s, problems);
    if (s.tutorial) CheckTutorials(s, problems);
    if (s.exchange) CheckExchange(s, problems);
    if (s.rewardedAd) CheckAdOffers(*s.rewardedAd, problems);
    CheckRowCount(s.rewardedAd, "RewardedAdSheet", RewardedAdSheetData::kOffers, "one per ad offer",
                  problems);
    CheckRowCount(s.achieve, "AchieveSheet", AchieveSheetData::kCounters,
                  "one per achievement counter", problems);
}

}  // namespace pixling
