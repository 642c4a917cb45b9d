// The boss hunt page: the silhouette of a line not reached yet, the hunt and reset buttons, and
// the strip with the hunt's time bar over the field while the boss is fought.

#include "scenes/screens/hunt_screen.h"

#include <string>

#include "battle/battle_ui.h"
#include "battle/boss_sheet.h"
#include "economy/evol_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "presentation/button_bar.h"
#include "presentation/widgets.h"
#include "progression/tutorial_manager.h"
#include "scenes/screens/game_screens.h"
#include "scenes/screens/screen_parts.h"

namespace pixling {
namespace {

using namespace engine;
using namespace screens;

// Runs the hunt panel's show step every time its page opens.
class OnShown : public Component {
public:
    BattleUI* ui = nullptr;

protected:
    void OnEnable() override {
        if (ui) ui->Show();
    }
};

// What the hunt keeps for the scene: the chosen line.
class HuntState : public Component {
public:
    BigIntegerVariable bossKey{BigInteger(1)};
};

Image* AddBar(Object& parent, const std::string& name, Vec2 size, Vec2 at) {
    Object* track = MakeUIObject(parent, name, size, at);
    track->AddComponent<Image>()->color = {0.2f, 0.2f, 0.26f, 1};
    track->GetComponent<Image>()->raycastTarget = false;
    Image* fill = AddImage(*track, "Fill", size, {});
    fill->color = {0.95f, 0.35f, 0.3f, 1};
    fill->type = Image::Type::Filled;
    fill->SetFillAmount(0);
    return fill;
}

}  // namespace

Object* AddHuntScreen(Scene& scene, ScreensWiring& w) {
    Content& content = scene.GetContent();
    Object* page = AddListPage(*w.mainCanvas, "HuntPage", "ButtonHunt");

    Object* frame = MakeUIObject(*page, "SilhouetteFrame", {250, 250}, {-150, 95});
    frame->AddComponent<Image>()->color = {0.2f, 0.22f, 0.3f, 1};
    frame->GetComponent<Image>()->raycastTarget = false;
    // The creature stands in the lower half of its picture: a larger picture, raised and
    // clipped by the frame, shows it in the middle.
    frame->AddComponent<RectMask2D>();
    Image* silhouette = AddImage(*frame, "Silhouette", {330, 330}, {0, 75});
    silhouette->color = {0.02f, 0.02f, 0.05f, 1};  // a flat shape: the line is still a secret
    AddText(*page, "Explanation", {300, 200}, {170, 95}, 28, "HuntExpl");

    Button* hunt = AddButton(*page, "Hunt", {300, 96}, {0, -110}, "", 38);
    Label* huntText = AddLabel(hunt->GetObject(), "Text", {280, 82}, {}, 38);
    huntText->color = kDim;
    Button* reset = AddButton(*page, "Reset", {340, 84}, {0, -222}, "", 30, "UI/buttonBlue#0");
    AddText(reset->GetObject(), "Text", {210, 70}, {-50, 0}, 28, "NewTarget");
    // The price reads as one: the crystal and the amount side by side, at the caption's size.
    AddImage(reset->GetObject(), "Crystal", {32, 32}, {84, 0}, "Icon/diamond");
    AddLabel(reset->GetObject(), "Cost", {56, 40}, {128, 0}, 26)
        ->SetText(std::to_string(BattleUI::kResetCost));

    // Over the field while the boss is fought: the time left, under the hunt's caption at the
    // top, clear of the skill row at the bottom and of the buttons at either side.
    Object* strip = MakeUIObject(*w.mainCanvas, "HuntStrip", {420, 44}, {0, 322});
    strip->AddComponent<Image>()->color = {0.08f, 0.08f, 0.12f, 0.85f};
    strip->GetComponent<Image>()->raycastTarget = false;
    Image* bar = AddBar(*strip, "TimeBar", {400, 24}, {});
    strip->SetActive(false);

    Object* holderObject = MakeUIObject(*w.mainCanvas, "BossHunt", {1, 1}, {});
    auto* state = holderObject->AddComponent<HuntState>();
    auto* ui = holderObject->AddComponent<BattleUI>();
    ui->evolDB = content.Get<Evol>(EvolData::kSheetPath);
    ui->bossGenerator = w.holder;
    ui->huntButton = hunt;
    ui->fillBar = bar;
    ui->silhouette = silhouette;
    ui->VisualCollected = w.collected;
    ui->bossKey = &state->bossKey;
    ui->bossDB = content.Get<BossSheet>(BossSheetData::kSheetPath);
    ui->bossLevel = w.bossLevel;
    ui->Crystal = w.crystal;
    ui->resetButton = reset;
    ui->huntButtonText = huntText;
    ui->store = w.store;
    ui->huntStrip = strip;
    Object* menu = w.menu;
    ui->leavePage = [menu] {
        if (auto* bar = menu ? menu->GetComponent<ButtonBar>() : nullptr) bar->CloseAll();
    };
    page->AddComponent<OnShown>()->ui = ui;
    return page;
}

void OpenHuntFromBattleIcon(Scene&, ScreensWiring& w, ConnectedButton& tab) {
    if (!w.battleIcon) return;
    Button* hunt = tab.button;
    w.battleIcon->GetComponent<Image>()->raycastTarget = true;
    w.battleIcon->AddComponent<Button>()->onClick.AddListener([hunt] {
        if (hunt->Interactable()) {
            hunt->Click();
        } else if (auto* lock = hunt->GetObject().GetComponent<ButtonLocker>();
                   lock && lock->Locked()) {
            lock->Tell();  // the swords are a second way to the locked tab: they tell the same
        }
    });
}

}  // namespace pixling
