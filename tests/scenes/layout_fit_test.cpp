// Every screen of the game in English, Korean and Japanese: each visible label's laid-out text
// fits its box and ends no line inside a word, no two visible siblings overlap unless one is
// meant to lie over the others (a page, a backdrop, a mark over a picture), and on the battle
// screen no button covers the field where enemies and the creature can be. A long translation
// or a moved button cannot break a screen unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_ui.h"
#include "common/line_splits.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/video/camera.h"
#include "platform/video/picture.h"
#include "presentation/button_bar.h"
#include "presentation/layout_marks.h"
#include "presentation/text_manager.h"
#include "progression/gotcha_popup.h"
#include "progression/lock_holder_keeper.h"
#include "progression/tutorial_manager.h"
#include "progression/tutorial_sheet.h"
#include "scenes/game_scene.h"
#include "scenes/shop_helpers.h"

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

// What a picture draws (the part of its sprite with ink), in its parent's units.
Rect InkInParent(const Object& o) {
    Rect r = InParent(o);
    const auto* image = o.GetComponent<engine::Image>();
    const engine::Sprite* sprite = image ? image->GetSprite() : nullptr;
    if (!sprite) return r;
    Rect source = sprite->rect;
    if (!engine::NarrowToInk(*sprite, false, r, source)) return {};
    return r;
}

// A list row's pictures (a look, an icon) draw inside the row, whatever the size of what they
// show; only a mark meant to sit on a corner may reach past it.
void PicturesInsideRow(const Object& row, std::vector<std::string>& problems) {
    const Rect own = RectTransform::LocalRectOf(row);
    for (const Object* c : row.Children()) {
        if (!c->ActiveInHierarchy() || c->GetComponent<OverlaysSiblings>()) continue;
        const auto* image = c->GetComponent<engine::Image>();
        if (!image || !image->GetSprite() || image->color.a <= 0.01f) continue;
        const Rect ink = InkInParent(*c);
        if (!ink.Empty() && !Covers(own, ink)) {
            problems.push_back(PathOf(*c) + ": its picture reaches out of the row (" +
                               std::to_string(int(ink.y)) + ".." + std::to_string(int(ink.YMax())) +
                               " in " + std::to_string(int(own.y)) + ".." +
                               std::to_string(int(own.YMax())) + ")");
        }
    }
}

void Walk(Object& o, std::vector<std::string>& problems) {
    if (!o.ActiveInHierarchy()) return;
    if (o.Name().ends_with("Cell")) PicturesInsideRow(o, problems);
    if (auto* label = o.GetComponent<engine::Label>(); label && !label->Text().empty()) {
        const Rect box = RectTransform::LocalRectOf(o);
        const Rect& b = label->Layout().bounds;
        if (b.x < -kSlack || b.y < -kSlack || b.XMax() > box.w + kSlack ||
            b.YMax() > box.h + kSlack) {
            problems.push_back(PathOf(o) + ": \"" + label->Text() + "\" needs " +
                               std::to_string(int(b.w)) + "x" + std::to_string(int(b.h)) + " in " +
                               std::to_string(int(box.w)) + "x" + std::to_string(int(box.h)));
        }
        for (const std::string& cut : testing::WordSplits(label->Layout(), label->Text())) {
            problems.push_back(PathOf(o) + ": a line break cuts a word: " + cut);
        }
    }
    std::vector<Object*> shown;
    for (Object* c : o.Children()) {
        if (c->GetComponent<RectTransform>() && Drawn(*c)) shown.push_back(c);
    }
    const Rect own = RectTransform::LocalRectOf(o);
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            Object* a = shown[i];
            Object* b = shown[j];
            if (a->GetComponent<OverlaysSiblings>() || b->GetComponent<OverlaysSiblings>())
                continue;
            const Rect ra = InParent(*a), rb = InParent(*b);
            // A backdrop or fade over the whole parent is meant to lie over everything.
            if (!own.Empty() && (Covers(ra, own) || Covers(rb, own))) continue;
            if (Overlap(ra, rb)) problems.push_back(PathOf(*a) + " overlaps " + b->Name());
        }
    }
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

// The field enemies and the creature are held in: inside the walls, in screen pixels (origin at
// the bottom left, y up).
Rect Field(testing::GameScene& game) {
    const engine::Camera* camera = engine::Camera::Main(game.Scene());
    float left = -1e9f, right = 1e9f, bottom = -1e9f, top = 1e9f;
    for (Object* wall : game.Scene().Roots()) {
        const auto* box = wall->GetComponent<engine::BoxCollider>();
        if (wall->Name() != "Wall" || !box) continue;
        const engine::Vec2 at = wall->GetTransform().Position(), half = box->Size() * 0.5f;
        if (half.x > half.y) {  // the top or the bottom wall
            if (at.y > 0) top = std::min(top, at.y - half.y);
            if (at.y < 0) bottom = std::max(bottom, at.y + half.y);
        } else {
            if (at.x > 0) right = std::min(right, at.x - half.x);
            if (at.x < 0) left = std::max(left, at.x + half.x);
        }
    }
    const engine::Vec2 lo = camera->WorldToScreen({left, bottom});
    const engine::Vec2 hi = camera->WorldToScreen({right, top});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void CoveringButtons(const Object& o, const Rect& field, std::vector<std::string>& problems) {
    if (!o.ActiveInHierarchy()) return;
    if (o.GetComponent<engine::Button>() && o.GetComponent<RectTransform>() && Drawn(o)) {
        const Rect r = RectTransform::LocalRectOf(o);
        const engine::Vec2 at = testing::ScreenPointOf(o);
        const Rect onScreen{at.x + r.x, at.y + r.y, r.w, r.h};
        if (Overlap(onScreen, field)) {
            problems.push_back(PathOf(o) + " covers the field (" + std::to_string(int(field.x)) +
                               ".." + std::to_string(int(field.XMax())) + " x " +
                               std::to_string(int(field.y)) + ".." +
                               std::to_string(int(field.YMax())) + ")");
        }
    }
    for (const Object* c : o.Children()) CoveringButtons(*c, field, problems);
}

// Every picture of the screen canvas lies on the screen: nothing is cut at an edge (a badge on
// a button of the right column).
void OnScreen(const Object& o, std::vector<std::string>& problems) {
    if (!o.ActiveInHierarchy()) return;
    const auto* image = o.GetComponent<engine::Image>();
    if (image && image->color.a > 0.01f && o.GetComponent<RectTransform>()) {
        const Rect r = RectTransform::LocalRectOf(o);
        const engine::Vec2 at = testing::ScreenPointOf(o);
        const Rect onScreen{at.x + r.x, at.y + r.y, r.w, r.h};
        if (!Covers({0, 0, 720, 1280}, onScreen)) {
            problems.push_back(PathOf(o) + " reaches past the screen's edge (" +
                               std::to_string(int(onScreen.x)) + ".." +
                               std::to_string(int(onScreen.XMax())) + " x " +
                               std::to_string(int(onScreen.y)) + ".." +
                               std::to_string(int(onScreen.YMax())) + ")");
        }
    }
    // What a scroll list's viewport clips may lie past the edge: it is never drawn there.
    if (o.GetComponent<engine::RectMask2D>()) return;
    for (const Object* c : o.Children()) OnScreen(*c, problems);
}

void Expect(testing::GameScene& game, const std::string& screen, int language,
            bool battleScreen = false) {
    game.Frames(2);
    std::vector<std::string> problems = Check(game);
    for (Object* root : game.Scene().Roots()) {
        const auto* canvas = root->GetComponent<engine::Canvas>();
        if (canvas && canvas->ScreenSpace()) OnScreen(*root, problems);
    }
    if (battleScreen) {
        const Rect field = Field(game);
        EXPECT_GT(field.w, 400) << "the walls hold a field";
        for (Object* root : game.Scene().Roots()) {
            if (root->GetComponent<RectTransform>()) CoveringButtons(*root, field, problems);
        }
    }
    for (const std::string& p : problems) {
        ADD_FAILURE() << "language " << language << ", " << screen << ": " << p;
    }
}

class LayoutFitTest : public ::testing::TestWithParam<int> {};

TEST_P(LayoutFitTest, ANewPlayersFirstScreens) {
    testing::ScratchSave save("layout-new");
    save.NewToTheTutorial();
    testing::GameScene game(save);
    game.Frames(3);
    TextManager::instance->LanguageChange(GetParam());
    Expect(game, "first-drag lesson", GetParam());
    game.Drag({360, 420}, {380, 160});
    game.Seconds(1);
    Expect(game, "battle screen with locked buttons", GetParam(), true);
    // The longest notice of a lock: the Power tab's, which names the Battle button's lock too.
    game.Tap(testing::ScreenPointOf(*game.Scene().Find("TabButtonPower")));
    ASSERT_NE(game.Scene().Find("MessagePopup"), nullptr);
    Expect(game, "lock notice", GetParam(), true);
}

TEST_P(LayoutFitTest, EveryMenuPagePopupAndPrompt) {
    testing::ScratchSave save("layout-menus");
    testing::GameScene game(save);
    game.Frames(3);
    TextManager::instance->LanguageChange(GetParam());
    Expect(game, "battle screen", GetParam(), true);

    for (const char* barName : {"Menu", "TabBar"}) {
        Object* bar = game.Scene().Find(barName);
        ASSERT_NE(bar, nullptr) << barName;
        for (ConnectedButton* tab : bar->GetComponent<ButtonBar>()->buttons) {
            tab->ButtonClick();
            Expect(game, tab->origin + " page", GetParam());
            // Further down a list come other rows (the last forms of a line, the bigger looks).
            if (auto* list = tab->connected->GetComponentInChildren<engine::ScrollList>()) {
                for (float at = 0.5f; at <= 1; at += 0.5f) {
                    list->SetScrollPosition(list->MaxScroll() * at);
                    Expect(game,
                           tab->origin + " page scrolled " + std::to_string(int(at * 100)) + "%",
                           GetParam());
                }
                list->SetScrollPosition(0);
            }
            tab->ButtonClick();
        }
    }
    engine::Button* relics = game.Scene().Find("RelicButton")->GetComponent<engine::Button>();
    relics->Click();
    Expect(game, "relic screen, empty", GetParam());
    relics->Click();
    // Boxes waiting: the count on the relic button, and the boxes in their slots.
    auto* keeper = game.Find<LockHolderKeeper>(true);  // on the hidden relic screen
    ASSERT_NE(keeper, nullptr);
    for (int box = 0; box < 3; ++box) ASSERT_TRUE(keeper->InstantiateUR());
    Expect(game, "battle screen with boxes waiting", GetParam(), true);
    Object* badge = game.Scene().Find("RelicButton")->FindChild("Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ActiveSelf()) << "the count of waiting boxes shows";
    EXPECT_TRUE(Covers(RectTransform::LocalRectOf(*badge->Parent()), InParent(*badge)))
        << "the count sits inside its button, clear of the screen's edge";
    relics->Click();
    Expect(game, "relic screen with boxes", GetParam());
    relics->Click();
    game.Scene().Find("SettingsButton")->GetComponent<engine::Button>()->Click();
    Expect(game, "settings page", GetParam());
    game.Scene().Find("Import")->GetComponent<engine::Button>()->Click();
    Expect(game, "import question", GetParam());
    game.Scene().Find("ImportQuestion")->SetActive(false);
    game.Scene().Find("SettingsButton")->GetComponent<engine::Button>()->Click();

    game.Find<BattleUI>()->Hunt();
    game.Seconds(1);
    ASSERT_TRUE(game.Find<BattleUI>()->Hunting());
    ASSERT_NE(game.Scene().Find("HuntStrip"), nullptr);
    ASSERT_NE(game.Scene().Find("Retreat"), nullptr);
    Expect(game, "boss hunt under way", GetParam(), true);
    game.Scene().Find("Retreat")->GetComponent<engine::Button>()->Click();
    game.Seconds(3);

    auto* tutorials = game.Find<TutorialManager>();
    for (size_t row = 0; row < tutorials->tutorialDB->size(); ++row) {
        tutorials->GeneratePopup(row);
        Expect(game, "tutorial popup " + (*tutorials->tutorialDB)[row].Name(), GetParam());
        game.Tap({360, 210});
    }
    GotchaPopup* reward = GotchaPopup::Open(*tutorials->mainCanvas);
    reward->SetInfo(TextManager::instance->GetText("CrystalPopupTitle"), 3, nullptr, "+4K",
                    TextManager::instance->GetText("CrystalPopupExpl0"));
    Expect(game, "reward popup", GetParam());
    reward->SelfDestroy();
    game.Back();
    Expect(game, "exit prompt", GetParam());
}

// Each test runs once per language, with a save and scene of its own, so a failure in one leaves
// the others untouched.
INSTANTIATE_TEST_SUITE_P(Languages, LayoutFitTest, ::testing::Values(kEnglish, kKorean, kJapanese));

}  // namespace
}  // namespace pixling
