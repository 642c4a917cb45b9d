/*
 * Declares the columns of the tutorial sheet and the checks a row must pass. Single columns carry
 * their own conditions, and a row rule adds the check that needs two columns at once.
 */
#include "progression/tutorial_sheet.h"

#include <optional>

#include "numbers/row_schema.h"
#include "presentation/content_path.h"

namespace pixling {

const RowSchema<TutorialSheetData>& TutorialSheetData::Schema() {
    using R = TutorialSheetData;
    // Built on the first call and shared by later ones, so the returned reference stays valid and
    // callers need not copy it.
    static const RowSchema<R> schema = [] {
        // Used for the three text keys; the image column has a path check instead.
        auto notEmpty = [](const std::string& v) { return !v.empty(); };
        RowSchema<R> s{
            Column("name", &R::name)
                .Where(notEmpty, "must be a text key")
                .MaxLength(limits::kNameBytes),
            Column("isshown", &R::isshown).Progress(),
            Column("title", &R::title)
                .Where(notEmpty, "must be a text key")
                .MaxLength(limits::kNameBytes),
            Column("tutorialparamenum", &R::tutorialparamenum),
            Column("buttonname", &R::buttonname)
                .Where(notEmpty, "must be a text key")
                .MaxLength(limits::kNameBytes),
            Column("unlockphase", &R::unlockphase).Between(0, limits::kLevel),
            Column("image", &R::image)
                .MaxLength(limits::kNameBytes)
                .Where([](const std::string& v) { return IsContentPath(v); },
                       "must be a picture path below the assets (\"Icon/diamond\")"),
        };
        // Treasure-box and battle-end events have the value 0: a higher threshold would never
        // be reached, its button would stay locked and the tutorial never complete.
        s.AddRowRule([](const R& row) -> std::optional<SheetProblem> {
            bool valueZero = row.tutorialparamenum == TutorialParamEnum::treasureBox ||
                             row.tutorialparamenum == TutorialParamEnum::battleEnd;
            // Wave and level rows pass with a threshold the column range allows. A battle-end row
            // with 1 is reported: CheckTutorial would compare 1 with the event value 0 and skip it
            // each time.
            if (!valueZero || row.unlockphase <= 0) return std::nullopt;
            return SheetProblem{
                -1, "unlockphase",
                "must be at most 0 for a treasure-box or battle-end tutorial, got " +
                    std::to_string(row.unlockphase)};
        });
        return s;
    }();
    return schema;
}

}  // namespace pixling
