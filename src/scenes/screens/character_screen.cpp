// The character select list: one cell per look; a collected look can be taken as the
// character's own.

#include "scenes/screens/character_screen.h"

#include "battle/character_controller.h"
#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "economy/particle_controller.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "presentation/layout_marks.h"
#include "progression/collection_panels.h"
#include "scenes/screens/game_screens.h"
#include "scenes/screens/screen_parts.h"

namespace pixling {

using namespace engine;
using namespace screens;

// The row builder works on copies of the wiring and of the pointers, so it doesn't depend on the
// caller's `w` afterwards. A null sheet leaves the list empty.
Object* AddCharacterScreen(Scene& scene, ScreensWiring& w) {
    Evol* evol = scene.GetContent().Get<Evol>(EvolData::kSheetPath);
    Object* page = AddListPage(*w.mainCanvas, "CharacterPage", "ButtonCharacter");
    CharacterController* character = w.character;
    ParticleController* pc = w.pc;
    AddList(
        *page,
        [=](Object& parent) {
            Object* row = AddRow(parent, "CharacterCell");
            auto* p = row->AddComponent<CharacterSelectPanel>();
            p->collectedVisualIds = w.collected;
            p->CData = w.cData;
            p->evolDB = evol;
            p->Icon = AddLookPicture(*row);
            p->qMark = AddImage(*row, "QMark", {48, 48}, {-kCellWidth / 2 + 62, 0}, "Icon/Qmark");
            // Keeps the question mark above the look's picture, which shares that end of the row.
            p->qMark->GetObject().AddComponent<OverlaysSiblings>();
            p->TextInfo = AddLabel(*row, "Info", {370, kCellHeight - 14}, {-40, 0}, 24, false);
            p->UpgradeButton =
                AddImage(*row, "SelectButton", {170, 88}, {kCellWidth / 2 - 100, 0}, "UI/button#0");
            // Switched on so that touches reach the input component added to the same object.
            p->UpgradeButton->raycastTarget = true;
            p->UpgradeButton->GetObject().AddComponent<UpgradeButtonInput>()->panel = p;
            // The order matters, since the sprites carry no other label than their index; the
            // button starts out with the first.
            p->selectSprites = {"UI/button#0", "UI/panelDark#0", "UI/buttonBlue#0"};
            p->Price = AddLabel(p->UpgradeButton->GetObject(), "Text", {156, 70}, {}, 28);
            // Both names point to one label, so a text written through either replaces the
            // other's.
            p->buttonText = p->Price;
            p->textCols = {kDim, Color::White()};
            // With no character in the scene the answer is false, so a missing character never
            // counts as one in mid-change.
            p->isChanging = [character] { return character && character->IsChanging(); };
            // Brings the scene in line with a newly taken look: first the character's shape, then
            // the particles' colours and images and the background. Either half is skipped when
            // its object is missing.
            p->lookChanged = [character, pc] {
                if (character) {
                    // The character's present scale is passed back in, so the new shape is asked
                    // for at the size it has now.
                    character->ChangeShape(character->GetObject().GetTransform().LocalScale());
                }
                if (pc) {
                    pc->ColorParticles();
                    pc->ImageParticles();
                    pc->SetBG();
                }
            };
            return row;
        },
        evol ? static_cast<int>(evol->size()) : 0);
    return page;
}

}  // namespace pixling
