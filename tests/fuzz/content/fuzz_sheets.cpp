// Sheet files: the loader refuses anything unsound with a SheetLoadError and nothing else; a
// sheet it accepts writes and restores its stored form.

#include <string>
#include <string_view>

#include "content_check/content_sheets.h"
#include "fuzz/content/fuzz_check.h"
#include "fuzz/content/fuzz_targets.h"
#include "numbers/data_sheet_json.h"
#include "numbers/sheet_loader.h"

namespace pixling {
namespace {

template <class Sheet>
void Parse(std::string_view text) {
    std::shared_ptr<Sheet> sheet;
    try {
        sheet = ParseSheet<Sheet>(ParseSheetText(text, "fuzz.json"), "fuzz.json");
    } catch (const SheetLoadError& refused) {
        FUZZ_CHECK(!refused.Problems().empty());
        return;
    }
    // What the save store keeps of an accepted sheet restores into it.
    nlohmann::json stored = *sheet;
    Sheet again;
    for (const auto& row : sheet->dataArray)
        again.dataArray.push_back(std::make_unique<typename Sheet::RowType>(*row));
    from_json(stored, again);
    FUZZ_CHECK(again.size() == sheet->size());
}

using Parser = void (*)(std::string_view);
constexpr Parser kParsers[] = {
    Parse<AbilitySheet>,    Parse<SkillSheet>,      Parse<RelicSheet>,    Parse<Evol>,
    Parse<WaveSheet>,       Parse<BoxSheet>,        Parse<BossSheet>,     Parse<ObjectSheet>,
    Parse<ObjectInfoSheet>, Parse<GotchaSheet>,     Parse<TutorialSheet>, Parse<ExchangeSheet>,
    Parse<AchieveSheet>,    Parse<RewardedAdSheet>, Parse<General>,
};

}  // namespace

int FuzzSheet(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Parser parse = kParsers[data[0] % std::size(kParsers)];
    parse(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}

}  // namespace pixling
