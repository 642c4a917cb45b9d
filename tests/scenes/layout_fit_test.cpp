// Every screen of the game in English, Korean and Japanese: each visible label's laid-out text
// fits its box, and no two visible siblings overlap unless one is meant to lie over the others
// (a page, a backdrop, a mark over a picture). A long translation cannot break a screen unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_ui.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "presentation/button_bar.h"
#include "presentation/layout_marks.h"
#include "presentation/text_manager.h"
#include "progression/gotcha_popup.h"
#include "progression/tutorial_manager.h"
#include "progression/tutorial_sheet.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

using engine::Object;
using engine::Rect;
using engine::RectTransform;

constexpr float kSlack = 2;  // pixels of rounding either way

// Builds the path from the object upwards, putting each parent in front, so a failure names the
// place as "Root/Page/Title".
std::string PathOf(const Object& o) {
    std::string path = o.Name();
    for (const Object* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// The element's rectangle in its parent's units.
Rect InParent(const Object& o) {
    // Only the object's own position and scale are applied, which puts siblings in one common
    // space, their parent's, where they can be compared.
    const Rect r = RectTransform::LocalRectOf(o);
    const engine::Vec2 at = o.GetTransform().LocalPosition();
    const engine::Vec2 s = o.GetTransform().LocalScale();
    const float x0 = at.x + r.x * s.x, x1 = at.x + r.XMax() * s.x;
    const float y0 = at.y + r.y * s.y, y1 = at.y + r.YMax() * s.y;
    // A negative scale swaps the edges, so min and abs put them right: at 10 with local edges -5
    // and 15 and scale -1, x runs from 15 to -5 and becomes x = -5, width 20.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

// Both axes must share more than the slack. Spans 0 to 10 and 9 to 20 share 1 pixel and pass;
// spans that lie apart give a negative number.
bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x) > kSlack &&
           std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y) > kSlack;
}

// The slack favours covering: an outer span of 2 to 98 still covers 0 to 100.
bool Covers(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x + kSlack && outer.y <= inner.y + kSlack &&
           outer.XMax() >= inner.XMax() - kSlack && outer.YMax() >= inner.YMax() - kSlack;
}

// Something of it is drawn: a graphic with colour or text, here or below.
bool Drawn(const Object& o) {
    if (!o.ActiveInHierarchy()) return false;
    // A label is judged by its text alone, so an empty one does not count through its colour; it
    // can still count through its children.
    if (auto* label = o.GetComponent<engine::Label>()) {
        if (!label->Text().empty()) return true;
    } else if (auto* g = o.GetComponent<engine::Graphic>(); g && g->color.a > 0.01f) {
        return true;
    }
    // A container with no graphic of its own counts as drawn as soon as something below it is.
    for (const Object* c : o.Children()) {
        if (Drawn(*c)) return true;
    }
    return false;
}

// Checks one element's text, then its children against one another, then goes down into each
// child. Findings are appended to `problems` and nothing stops early, so one run reports a whole
// screen. Inactive branches are skipped.
void Walk(Object& o, std::vector<std::string>& problems) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* label = o.GetComponent<engine::Label>(); label && !label->Text().empty()) {
        const Rect box = RectTransform::LocalRectOf(o);
        // The text bounds are measured from the box's corner, so they are held against 0 and the
        // box's size. In a box 200 wide, text ending at 202 passes and at 203 is reported.
        const Rect& b = label->Layout().bounds;
        if (b.x < -kSlack || b.y < -kSlack || b.XMax() > box.w + kSlack ||
            b.YMax() > box.h + kSlack) {
            problems.push_back(PathOf(o) + ": \"" + label->Text() + "\" needs " +
                               std::to_string(int(b.w)) + "x" + std::to_string(int(b.h)) + " in " +
                               std::to_string(int(box.w)) + "x" + std::to_string(int(box.h)));
        }
    }
    // Undrawn siblings are left out, or empty holders lying over one another would be reported.
    std::vector<Object*> shown;
    for (Object* c : o.Children()) {
        if (c->GetComponent<RectTransform>() && Drawn(*c)) shown.push_back(c);
    }
    // In the element's own units, the same ones InParent gives for its children.
    const Rect own = RectTransform::LocalRectOf(o);
    for (size_t i = 0; i < shown.size(); ++i) {
        // Starting at i + 1 meets each pair once and never compares an element with itself.
        for (size_t j = i + 1; j < shown.size(); ++j) {
            Object* a = shown[i];
            Object* b = shown[j];
            // A mark on either one excuses the pair, whichever lies on top.
            if (a->GetComponent<OverlaysSiblings>() || b->GetComponent<OverlaysSiblings>())
                continue;
            const Rect ra = InParent(*a), rb = InParent(*b);
            // A backdrop or fade over the whole parent is meant to lie over everything.
            if (!own.Empty() && (Covers(ra, own) || Covers(rb, own))) continue;
            if (Overlap(ra, rb)) problems.push_back(PathOf(*a) + " overlaps " + b->Name());
        }
    }
    // Goes through all children, not just `shown`, so a UI element below a child without a
    // RectTransform is still checked.
    for (Object* c : o.Children()) Walk(*c, problems);
}

std::vector<std::string> Check(testing::GameScene& game) {
    std::vector<std::string> problems;
    for (Object* root : game.Scene().Roots()) {
        // Roots without a RectTransform are not screen layouts. Roots are walked one by one and
        // never compared with each other.
        if (root->GetComponent<RectTransform>()) Walk(*root, problems);
    }
    return problems;
}

void Expect(testing::GameScene& game, const std::string& screen, int language) {
    // Lets a page or language change made just before take effect in the layout.
    game.Frames(2);
    for (const std::string& p : Check(game)) {
        // Not fatal, so every problem is listed and the test goes on to its next screen.
        ADD_FAILURE() << "language " << language << ", " << screen << ": " << p;
    }
}

class LayoutFitTest : public ::testing::TestWithParam<int> {};

TEST_P(LayoutFitTest, ANewPlayersFirstScreens) {
    testing::ScratchSave save("layout-new");
    // Has to come before the GameScene, which starts from what the save then holds.
    save.NewToTheTutorial();
    testing::GameScene game(save);
    game.Frames(3);
    TextManager::instance->LanguageChange(GetParam());
    Expect(game, "first-drag lesson", GetParam());
    // Carries out the drag the lesson asks for, so the next check meets the screen after it.
    game.Drag({360, 420}, {380, 160});
    game.Seconds(1);
    Expect(game, "battle screen with locked buttons", GetParam());
}

TEST_P(LayoutFitTest, EveryMenuPagePopupAndPrompt) {
    testing::ScratchSave save("layout-menus");
    testing::GameScene game(save);
    game.Frames(3);
    TextManager::instance->LanguageChange(GetParam());
    Expect(game, "battle screen", GetParam());

    for (const char* barName : {"Menu", "TabBar"}) {
        Object* bar = game.Scene().Find(barName);
        ASSERT_NE(bar, nullptr) << barName;
        for (ConnectedButton* tab : bar->GetComponent<ButtonBar>()->buttons) {
            tab->ButtonClick();
            Expect(game, tab->origin + " page", GetParam());
            // The second click closes the page again, so each page is checked without the one
            // before it.
            tab->ButtonClick();
        }
    }
    engine::Button* relics = game.Scene().Find("RelicButton")->GetComponent<engine::Button>();
    relics->Click();
    Expect(game, "relic screen", GetParam());
    relics->Click();
    game.Scene().Find("SettingsButton")->GetComponent<engine::Button>()->Click();
    Expect(game, "settings page", GetParam());
    game.Scene().Find("Import")->GetComponent<engine::Button>()->Click();
    Expect(game, "import question", GetParam());
    // Hides the question without answering it, so nothing is imported. The settings button then
    // closes its page.
    game.Scene().Find("ImportQuestion")->SetActive(false);
    game.Scene().Find("SettingsButton")->GetComponent<engine::Button>()->Click();

    game.Find<BattleUI>()->Hunt();
    game.Seconds(1);
    ASSERT_TRUE(game.Find<BattleUI>()->Hunting());
    ASSERT_NE(game.Scene().Find("HuntStrip"), nullptr);
    ASSERT_NE(game.Scene().Find("Retreat"), nullptr);
    Expect(game, "boss hunt under way", GetParam());
    game.Scene().Find("Retreat")->GetComponent<engine::Button>()->Click();
    // Leaves time for the hunt to wind down, so its strip is not on screen in the checks that
    // follow.
    game.Seconds(3);

    auto* tutorials = game.Find<TutorialManager>();
    for (size_t row = 0; row < tutorials->tutorialDB->size(); ++row) {
        tutorials->GeneratePopup(row);
        Expect(game, "tutorial popup " + (*tutorials->tutorialDB)[row].Name(), GetParam());
        // Closes the popup before the next row opens its own.
        game.Tap({360, 210});
    }
    // Opened directly with a sample reward, as no step above earns one. The title and explanation
    // come from TextManager, so they follow the language under test.
    GotchaPopup* reward = GotchaPopup::Open(*tutorials->mainCanvas);
    reward->SetInfo(TextManager::instance->GetText("CrystalPopupTitle"), 3, nullptr, "+4K",
                    TextManager::instance->GetText("CrystalPopupExpl0"));
    Expect(game, "reward popup", GetParam());
    // Removed first, so that Back meets the bare battle screen and brings up the exit prompt.
    reward->SelfDestroy();
    game.Back();
    Expect(game, "exit prompt", GetParam());
}

// Each test runs once per language, with a save and scene of its own, so a failure in one leaves
// the others untouched.
INSTANTIATE_TEST_SUITE_P(Languages, LayoutFitTest, ::testing::Values(kEnglish, kKorean, kJapanese));

}  // namespace
}  // namespace pixling
