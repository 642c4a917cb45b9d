// The exchange: crystals buy pixels or coins in amounts that grow with the player's progress.

#include "scenes/screens/exchange_screen.h"

#include "battle/wave_sheet.h"
#include "numbers/big_integer.h"
#include "numbers/value_assets.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "progression/collection_panels.h"
#include "progression/exchange_sheet.h"
#include "scenes/screens/game_screens.h"
#include "scenes/screens/screen_parts.h"

namespace pixling {

using namespace engine;
using namespace screens;

Object* AddExchangeScreen(Scene& scene, ScreensWiring& w) {
    Content& content = scene.GetContent();
    auto* sheet = content.Get<ExchangeSheet>(ExchangeSheetData::kSheetPath);
    auto* waves = content.Get<WaveSheet>(WaveSheetData::kSheetPath);
    // The variable's pointer is kept, not its value, so amounts can follow the wave as it
    // advances.
    IntegerVariable* wave = w.currentWave;
    Object* page = AddListPage(*w.mainCanvas, "ExchangePage", "ButtonExchange");
    // As the lambda captures by copy, each row is wired from the ScreensWiring as it stood at this
    // call; later changes to its pointers don't reach the rows.
    AddList(
        *page,
        [=](Object& parent) {
            Object* row = AddRow(parent, "ExchangeCell");
            auto* p = row->AddComponent<ExchangePanel>();
            p->db = sheet;
            p->cData = w.cData;
            p->crystal = w.crystal;
            p->pixel = w.pixel;
            p->whitePixel = w.whitePixel;
            p->pc = w.pc;
            // Looks up the HP of the current wave's row when called, not when the row is built.
            p->waveHp = [waves, wave] {
                // The empty check also protects the next line, where size() - 1 would wrap round
                // to a huge index.
                if (!waves || waves->size() == 0) return BigInteger(0);
                const size_t last = waves->size() - 1;
                // Clamps the wave to the sheet's rows: with 100 rows, wave 120 reads row 99, and a
                // negative or missing wave reads row 0.
                const size_t at = std::min<size_t>(
                    static_cast<size_t>(std::max(wave ? wave->value : 0, 0)), last);
                return BigInteger((*waves)[at].HP());
            };
            p->Icon = AddImage(*row, "Icon", {84, 84}, {-kCellWidth / 2 + 60, 0});
            p->TextInfo = AddLabel(*row, "Info", {340, kCellHeight - 14}, {-55, 0}, 30, false);
            p->But = AddButton(*row, "Buy", {190, 88}, {kCellWidth / 2 - 110, 0}, "");
            // Despite its name this holds the button's Image, taken from the object of But, so But
            // has to be set first.
            p->UpgradeButton = p->But->GetObject().GetComponent<Image>();
            AddImage(p->But->GetObject(), "Crystal", {40, 40}, {-52, 0}, "Icon/diamond");
            p->Price = AddLabel(p->But->GetObject(), "Price", {110, 60}, {24, 0}, 28);
            // Keeps a long price on one line in the narrow label.
            p->Price->wordWrap = false;
            return row;
        },
        sheet ? static_cast<int>(sheet->size()) : 0);
    return page;
}

}  // namespace pixling
