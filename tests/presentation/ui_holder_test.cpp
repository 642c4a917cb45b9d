/*
 * Checks how a language change reaches the user interface. BuildScreen makes a text manager whose
 * main canvas holds the elements under test; LanguageChange then calls ResetText on the active
 * holders below that canvas. Small holders that count or throw show who was reached and whether
 * one failure stops the rest. The later tests use real translaters and language buttons, whose
 * labels, sprites and colours must follow the chosen language.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/video/picture.h"
#include "presentation/language_button.h"
#include "presentation/presentation_fixture.h"
#include "presentation/simple_translater.h"
#include "presentation/text_manager.h"

namespace pixling {
namespace {

using testing::TestScene;

// Records how often a refresh reached it, so a test can tell a skipped element from one refreshed
// twice.
class CountingHolder : public UIHolder {
public:
    int resets = 0;
    void ResetText() override { ++resets; }
};

// Throws from its refresh, to show that the manager contains the exception. The message is checked
// again in the log.
class FailingHolder : public UIHolder {
public:
    void ResetText() override { throw std::out_of_range("no such row"); }
};

// Borrowed pointers: the scene owns both objects, so a Screen is usable only while its scene
// lives.
struct Screen {
    TextManager* texts = nullptr;
    engine::Object* canvas = nullptr;
};

// Runs fill inside the scene's Build, after the canvas is linked to the manager. Elements can thus
// be parented to the canvas and have their fields set before they become active.
Screen BuildScreen(engine::Scene& scene, const std::function<void(Screen&)>& fill) {
    Screen s;
    scene.Build([&] {
        s.texts = scene.CreateObject("TextManager")->AddComponent<TextManager>();
        s.canvas = scene.CreateObject("Canvas");
        s.texts->mainCanvas = s.canvas;
        fill(s);
    });
    return s;
}

TEST(LanguageChange, RefreshesOnlyActiveElementsBelowTheMainCanvas) {
    TestScene t;
    CountingHolder *shown = nullptr, *inHiddenPanel = nullptr, *switchedOff = nullptr,
                   *outside = nullptr, *nested = nullptr;
    // The callback's parameter hides the outer s on purpose of order: the outer one is still being
    // initialised while the callback runs, so only the parameter may be used inside.
    Screen s = BuildScreen(t.scene, [&](Screen& s) {
        shown = t.scene.CreateObject("Shown", s.canvas)->AddComponent<CountingHolder>();
        engine::Object* panel = t.scene.CreateObject("Panel", s.canvas);
        inHiddenPanel = t.scene.CreateObject("Cell", panel)->AddComponent<CountingHolder>();
        // The cell in this panel is enabled itself and inactive only through its parent, whereas
        // switchedOff below is a disabled component on an active object. Both ways of being off
        // must be skipped.
        panel->SetActive(false);
        switchedOff = t.scene.CreateObject("Off", s.canvas)->AddComponent<CountingHolder>();
        switchedOff->SetEnabled(false);
        engine::Object* group = t.scene.CreateObject("Group", s.canvas);
        nested = t.scene.CreateObject("Deep", group)->AddComponent<CountingHolder>();
        // Created without a parent, so it is active but not below the main canvas.
        outside = t.scene.CreateObject("Elsewhere")->AddComponent<CountingHolder>();
    });

    s.texts->LanguageChange(kJapanese);
    EXPECT_EQ(shown->resets, 1);
    EXPECT_EQ(nested->resets, 1);
    EXPECT_EQ(inHiddenPanel->resets, 0);
    EXPECT_EQ(switchedOff->resets, 0);
    EXPECT_EQ(outside->resets, 0);
}

TEST(LanguageChange, OneFailingElementLeavesTheOthersRefreshedAndTheChoiceStored) {
    testing::StoreFolder folder;
    TestScene t;
    CountingHolder *before = nullptr, *after = nullptr;
    Screen s = BuildScreen(t.scene, [&](Screen& s) {
        s.texts->store = &folder.Store();
        // The failing holder sits between two counting ones, so whichever end the refresh starts
        // from, one of them comes after the exception.
        before = t.scene.CreateObject("Before", s.canvas)->AddComponent<CountingHolder>();
        t.scene.CreateObject("Broken", s.canvas)->AddComponent<FailingHolder>();
        after = t.scene.CreateObject("After", s.canvas)->AddComponent<CountingHolder>();
    });
    engine::Log::Capture(true);
    s.texts->LanguageChange(kKorean);
    const std::string log = engine::Log::Captured();
    engine::Log::Capture(false);
    // The log entry names the object and repeats the exception's text, which lets a maintainer
    // find the broken element.
    EXPECT_NE(log.find("'Broken' could not rebuild its texts: no such row"), std::string::npos)
        << log;
    EXPECT_EQ(before->resets, 1);
    EXPECT_EQ(after->resets, 1);
    EXPECT_EQ(folder.Store().Load<int32_t>("language", -1), kKorean);
}

TEST(LanguageChange, HiddenTranslaterShowsTheNewLanguageWhenShownAgain) {
    TestScene t;
    engine::Label *visible = nullptr, *hidden = nullptr;
    engine::Object* panel = nullptr;
    Screen s = BuildScreen(t.scene, [&](Screen& s) {
        engine::Object* a = t.scene.CreateObject("Title", s.canvas);
        visible = a->AddComponent<engine::Label>();
        auto* ta = a->AddComponent<SimpleTranslater>();
        ta->origin = "Title";
        ta->tmp = visible;
        panel = t.scene.CreateObject("Panel", s.canvas);
        hidden = panel->AddComponent<engine::Label>();
        auto* tb = panel->AddComponent<SimpleTranslater>();
        tb->origin = "Title";
        tb->tmp = hidden;
    });
    // Texts are fetched as soon as the elements become active.
    EXPECT_EQ(visible->Text(), "Pixels!");
    panel->SetActive(false);

    // The hidden label is passed over here and keeps its English text. It catches up only when its
    // panel is activated again, because the translater fetches its text on becoming active.
    s.texts->LanguageChange(kKorean);
    EXPECT_EQ(visible->Text(), "<font=NotoSansCJKkr-Regular SDF>픽셀!");
    EXPECT_EQ(hidden->Text(), "Pixels!");
    panel->SetActive(true);
    EXPECT_EQ(hidden->Text(), "<font=NotoSansCJKkr-Regular SDF>픽셀!");
}

TEST(LanguageButton, ClickSwitchesLanguageAndSelectsOnlyItselfInItsGroup) {
    TestScene t;
    // Two sprites without content are enough, since the test tells them apart by address.
    engine::Sprite plain, chosen;
    const engine::Color dim{0.5f, 0.5f, 0.5f, 1}, bright{1, 0.8f, 0.2f, 1};
    std::vector<LanguageButton*> buttons;
    LanguageButton* otherGroup = nullptr;
    Screen s = BuildScreen(t.scene, [&](Screen& s) {
        // Builds a complete button with its label on a child object. Index 0 of the sprites and
        // colours is the unselected look, index 1 the selected one.
        auto make = [&](engine::Object* parent, int32_t id) {
            engine::Object* o = t.scene.CreateObject("Language" + std::to_string(id), parent);
            auto* b = o->AddComponent<LanguageButton>();
            b->button = o->AddComponent<engine::Button>();
            b->bg = o->AddComponent<engine::Image>();
            b->text = t.scene.CreateObject("Label", o)->AddComponent<engine::Label>();
            b->id = id;
            b->sprites[0] = &plain;
            b->sprites[1] = &chosen;
            b->textCols[0] = dim;
            b->textCols[1] = bright;
            return b;
        };
        engine::Object* group = t.scene.CreateObject("Languages", s.canvas);
        // Buttons under the same parent form a group. The extra English button below gets its own
        // parent, so clicks in this group must leave it alone.
        for (int32_t id : {kEnglish, kKorean, kJapanese}) buttons.push_back(make(group, id));
        otherGroup = make(t.scene.CreateObject("Elsewhere", s.canvas), kEnglish);
    });
    int updates = 0;
    // Registered before the first frame, so the count of 1 after the click also shows that
    // starting the buttons does not announce a change.
    s.texts->languageChanged.AddListener([&] { ++updates; });
    t.scene.Frame(1.0f / 60);  // first frame: the buttons start and show the current language

    // Reads the look from the sprite and also fails the test if the text colour tells a different
    // story, so each call checks both.
    auto selected = [&](LanguageButton* b) {
        const bool look = b->bg->GetSprite() == &chosen;
        EXPECT_EQ(look, b->text->color == bright) << "sprite and colour disagree";
        return look;
    };
    // With neither a store nor an application set, the manager starts in English, which makes the
    // first button the selected one.
    EXPECT_TRUE(selected(buttons[0]));
    EXPECT_FALSE(selected(buttons[1]));
    EXPECT_FALSE(selected(buttons[2]));

    buttons[2]->button->Click();
    EXPECT_EQ(s.texts->languageKey, kJapanese);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(selected(buttons[0]));
    EXPECT_FALSE(selected(buttons[1]));
    EXPECT_TRUE(selected(buttons[2]));
    // A button of another group keeps its look.
    EXPECT_TRUE(selected(otherGroup));
}

}  // namespace
}  // namespace pixling
