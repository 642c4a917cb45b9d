// Screen widgets driven through the scene and the input queue, on a display that keeps the
// drawn quads (so the frames are built, as in a window) and shows nothing.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../video/recording_video.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// Gives each test a display, a scene and one canvas. Tests queue input with Send and let it take
// effect with Frame, or use Tap for a press and release at one point.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The display is in place before the scene is built, and it writes into drawn, so TearDown
        // closes it while that member still exists.
        Display::Install(std::make_unique<RecordingVideo>(&drawn), WindowOptions{});
        scene.Build([&] {
            canvasObject = scene.CreateObject("Canvas");
            canvasObject->AddComponent<RectTransform>();
            canvas = canvasObject->AddComponent<Canvas>();
        });
    }
    void TearDown() override { Display::Shutdown(); }

    std::vector<RecordingVideo::Drawn> drawn;

    // Screen point of a canvas-local point (the overlay canvas is centred on the screen).
    static Vec2 Screen(Vec2 local) { return local + Vec2{360, 640}; }

    Object* Element(Object& parent, const std::string& name, Vec2 size, Vec2 at = {}) {
        Object* o = nullptr;
        scene.Build([&] {
            o = MakeUIObject(parent, name, size, at);
            // The image is what makes the element a target for the pointer: tests hit it without
            // setting raycastTarget first.
            o->AddComponent<Image>();
        });
        return o;
    }

    // Only queues the event; nothing reacts before the next Frame. Events keep the order in which
    // they were sent, and tests that need several fingers pass their own ids.
    void Send(Kind kind, Vec2 screen, int64_t finger = -1) {
        Display::Current().GetInput().Push({kind, screen, finger});
    }
    // Input is polled before the scene runs, so what was sent before the call takes effect within
    // this frame. The tests rely on that when they check right after it.
    void Frame() {
        Display::Current().PollInput();
        scene.Frame(1.0f / 60);
    }
    // Press and release reach the scene in the same frame, and that must still count as a click.
    void Tap(Vec2 screen) {
        Send(Kind::PointerDown, screen);
        Send(Kind::PointerUp, screen);
        Frame();
    }

    Content content{"/nonexistent"};
    FixedClock clock;
    // Declared after content and clock, because the scene is constructed from them.
    Scene scene{content, clock};
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, RaycastListsTheElementsUnderThePointTopmostFirst) {
    Object* back = Element(*canvasObject, "Back", {400, 400});
    Object* panel = Element(*back, "Panel", {200, 200});
    Object* badge = Element(*panel, "Badge", {50, 50});
    // Covers 125 to 175 on both axes: inside Back, which reaches 200, but outside Panel, which
    // reaches 100.
    Element(*back, "Beside", {50, 50}, {150, 150});
    Object* later = Element(*canvasObject, "Later", {60, 60});  // a later sibling draws on top
    scene.Build([&] {
        MakeUIObject(*badge, "Caption", {50, 50})->AddComponent<Label>();  // receives no pointer
    });
    // Would cover the points (0, 0) and (80, 80) if it were active, so its absence from the lists
    // below is meaningful.
    Element(*panel, "Hidden", {300, 300})->SetActive(false);
    panel->GetComponent<Image>()->raycastTarget = true;

    auto names = [&](Vec2 local) {
        std::vector<std::string> out;
        for (const RaycastHit& h : scene.GetSystem<EventSystem>().Raycast(Screen(local))) {
            out.push_back(h.object->Name());
        }
        return out;
    };
    // The reverse of the drawing order: the later sibling first, then the nested elements from the
    // innermost outwards.
    EXPECT_EQ(names({0, 0}), (std::vector<std::string>{"Later", "Badge", "Panel", "Back"}));
    // The point lies outside Later, which reaches 30, and Badge, which reaches 25, but inside
    // Panel.
    EXPECT_EQ(names({80, 80}), (std::vector<std::string>{"Panel", "Back"}));
    EXPECT_EQ(names({150, 150}), (std::vector<std::string>{"Beside", "Back"}));
    EXPECT_TRUE(names({300, 300}).empty());

    // An element that no longer takes the pointer does not block those beneath it.
    badge->GetComponent<Image>()->raycastTarget = false;
    later->SetActive(false);
    EXPECT_EQ(names({0, 0}), (std::vector<std::string>{"Panel", "Back"}));
}

TEST_F(WidgetTest, OverlayCanvasesOfHigherOrderAreHitFirst) {
    Object* low = Element(*canvasObject, "Low", {100, 100});
    Object* topCanvas = nullptr;
    scene.Build([&] {
        topCanvas = scene.CreateObject("Popup");
        topCanvas->AddComponent<RectTransform>();
        // The two elements have the same size and place, so the order of their canvases decides
        // which comes first.
        topCanvas->AddComponent<Canvas>()->sortingOrder = 5;
    });
    Element(*topCanvas, "High", {100, 100});
    auto hits = scene.GetSystem<EventSystem>().Raycast(Screen({0, 0}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->Name(), "High");
    EXPECT_EQ(hits[1].object, low);
}

TEST_F(WidgetTest, WorldCanvasElementsAreHitThroughTheCamera) {
    Object* world = nullptr;
    scene.Build([&] {
        Object* cam = scene.CreateObject("Camera");
        cam->SetTag(Camera::kMainTag);
        // The size is half the height of the view: 20 units over 1280 pixels give 64 pixels per
        // unit.
        cam->AddComponent<Camera>()->orthographicSize = 10;  // 64 pixels per unit
        world = scene.CreateObject("World");
        world->GetTransform().SetPosition({2, 0});
        world->GetTransform().SetLocalScale({0.01f, 0.01f});
        world->AddComponent<RectTransform>(Vec2{100, 100});
        world->AddComponent<Canvas>()->mode = Canvas::Mode::WorldSpace;
    });
    Element(*world, "Coin", {100, 100});  // one world unit wide, centred at x = 2
    auto& events = scene.GetSystem<EventSystem>();
    // World x = 2 is 128 pixels right of the centre. At 64 pixels per unit the coin covers 456 to
    // 520, so the centre of the screen at 360 misses it.
    EXPECT_EQ(events.Raycast({360 + 2 * 64, 640}).size(), 1u);
    EXPECT_TRUE(events.Raycast({360, 640}).empty());
}

TEST_F(WidgetTest, LetterBoxBarsOfAWorldCameraHitNothingOfItsCanvas) {
    Object* world = nullptr;
    scene.Build([&] {
        Object* cam = scene.CreateObject("Camera");
        cam->SetTag(Camera::kMainTag);
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 10;
        // The rectangle is given in fractions of the screen: it starts at 0.1 * 1280 = 128 and
        // ends at 0.9 * 1280 = 1152.
        camera->viewport = {0, 0.1f, 1, 0.8f};  // bars of 128 pixels above and below
        world = scene.CreateObject("World");
        world->GetTransform().SetLocalScale({0.01f, 0.01f});
        world->AddComponent<RectTransform>(Vec2{100, 100});
        world->AddComponent<Canvas>()->mode = Canvas::Mode::WorldSpace;
    });
    // A tall board through the whole field and past its bottom edge (world y -10).
    Element(*world, "Board", {200, 4000});
    auto& events = scene.GetSystem<EventSystem>();
    EXPECT_EQ(events.Raycast({360, 640}).size(), 1u);
    EXPECT_EQ(events.Raycast({360, 130}).size(), 1u);  // just inside the viewport
    EXPECT_TRUE(events.Raycast({360, 60}).empty());    // in the bottom bar: not shown there
    EXPECT_TRUE(events.Raycast({360, 1220}).empty());  // in the top bar
}

TEST_F(WidgetTest, ButtonClickRunsListenersUntilRemovedAndOnlyWhenInteractable) {
    Object* o = Element(*canvasObject, "Button", {100, 50});
    Button* button = nullptr;
    scene.Build([&] { button = o->AddComponent<Button>(); });
    int a = 0, b = 0;
    button->onClick.AddListener([&] { ++a; });
    // The returned id is the handle for removing this one listener later.
    int idB = button->onClick.AddListener([&] { ++b; });
    Frame();

    Tap(Screen({10, 10}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    button->onClick.RemoveListener(idB);
    Tap(Screen({10, 10}));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);

    button->SetInteractable(false);
    Tap(Screen({10, 10}));
    EXPECT_EQ(a, 2);
    EXPECT_LT(o->GetComponent<Image>()->stateTint.a, 1);  // looks disabled
    // Enabled again, so that the next check depends on where the pointer is released and not on
    // the disabled state.
    button->SetInteractable(true);

    // Released outside the button: no click.
    Send(Kind::PointerDown, Screen({10, 10}));
    // The button reaches 50 to the side and 25 up, so (200, 200) is well outside it.
    Send(Kind::PointerUp, Screen({200, 200}));
    Frame();
    EXPECT_EQ(a, 2);

    button->onClick.RemoveAllListeners();
    Tap(Screen({10, 10}));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(button->onClick.Count(), 0u);
}

TEST_F(WidgetTest, AFailingListenerIsLoggedAndTheGameGoesOn) {
    Object* o = Element(*canvasObject, "Button", {100, 50});
    Button* button = nullptr;
    scene.Build([&] { button = o->AddComponent<Button>(); });
    struct Case {
        std::function<void()> fail;
        const char* logged;
    };
    // The second case throws an int, which a handler for std::exception alone would let through.
    const Case cases[] = {
        {[] { throw std::runtime_error("boom"); }, "click handler failed: boom"},
        {[] { throw 42; }, "click handler failed: unknown failure"},  // no std::exception
    };
    for (const Case& c : cases) {
        // Leaves only the listener of this case, so the message found cannot come from the one
        // before.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(c.fail);
        Log::Capture(true);
        // An exception that escaped from the click would leave this call and fail the test.
        Tap(Screen({0, 0}));
        EXPECT_NE(Log::Captured().find(c.logged), std::string::npos) << Log::Captured();
        Log::Capture(false);
    }
}

TEST_F(WidgetTest, SliderListenersHearChangedValuesOnly) {
    Object* o = Element(*canvasObject, "Slider", {200, 20});
    Slider* slider = nullptr;
    scene.Build([&] { slider = o->AddComponent<Slider>(); });
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    slider->SetValue(0.5f);
    slider->SetValue(0.5f);  // unchanged: silent
    slider->SetValue(7);     // clamped to the maximum
    slider->SetValueWithoutNotify(0.2f);
    // Four calls but two reports: 0.5 once and 7 clamped to 1. The repeated value and the one set
    // without notice are missing.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1}));
    EXPECT_FLOAT_EQ(slider->Value(), 0.2f);

    // Pressing at three quarters of the width sets 0.75 at once, dragging follows.
    Send(Kind::PointerDown, Screen({50, 0}));
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    // x = -100 is the left end, which gives 0.
    Send(Kind::PointerMove, Screen({-100, 0}));
    Send(Kind::PointerUp, Screen({-100, 0}));
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    // Changes made with the pointer reach the listeners just as SetValue does.
    EXPECT_EQ(heard.back(), 0);

    slider->wholeNumbers = true;
    slider->maxValue = 10;
    // Rounded to the nearest whole number, not cut down to 3.
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 4);
}

// Records the pointer events an input surface gets.
struct Journal {
    std::vector<std::string> lines;
    // The handlers hold a pointer to this journal, so it must stay where it is for as long as the
    // trigger can still call them.
    void Attach(EventTrigger& t) {
        t.onPointerDown = [this](const PointerEvent&) { lines.push_back("down"); };
        t.onPointerUp = [this](const PointerEvent&) { lines.push_back("up"); };
        t.onClick = [this](const PointerEvent&) { lines.push_back("click"); };
        t.onBeginDrag = [this](const PointerEvent&) { lines.push_back("begin"); };
        t.onDrag = [this](const PointerEvent& e) {
            // The distance is measured from the press and not from the last move: pressed at 300
            // and now at 340 gives "drag 40".
            lines.push_back("drag " + std::to_string(int(e.position.x - e.pressPosition.x)));
        };
        t.onEndDrag = [this](const PointerEvent&) { lines.push_back("end"); };
    }
};

TEST_F(WidgetTest, AnElementDestroyedWhilePressedGetsNoReleaseOrClick) {
    Object* o = Element(*canvasObject, "Gone", {100, 100});
    EventTrigger* trigger = nullptr;
    scene.Build([&] { trigger = o->AddComponent<EventTrigger>(); });
    Journal journal;
    journal.Attach(*trigger);
    Send(Kind::PointerDown, Screen({0, 0}));
    Frame();
    // Destroyed between press and release, so the event system still knows the element as the
    // pressed one and has to forget it.
    scene.Destroy(o);
    Frame();                                // the object is gone from memory after this frame
    Send(Kind::PointerUp, Screen({0, 0}));  // released where it was pressed
    Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"down"}));
}

TEST_F(WidgetTest, DragsBeginOnlyPastTheDragThreshold) {
    // As large as the screen, so the points below are plain screen coordinates that all hit it.
    Object* surface = Element(*canvasObject, "Surface", {720, 1280});
    EventTrigger* trigger = nullptr;
    scene.Build([&] { trigger = surface->AddComponent<EventTrigger>(); });
    Journal journal;
    journal.Attach(*trigger);
    auto& events = scene.GetSystem<EventSystem>();
    ASSERT_EQ(events.dragThreshold, EventSystem::kDefaultDragThreshold);

    // A wobble within the threshold is still a tap.
    Send(Kind::PointerDown, {300, 300});
    // Nine pixels stay a tap; the ten pixels of the next part already start a drag.
    Send(Kind::PointerMove, {309, 300});
    Send(Kind::PointerUp, {309, 300});
    Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"down", "up", "click"}));

    journal.lines.clear();
    Send(Kind::PointerDown, {300, 300});
    Send(Kind::PointerMove, {310, 300});
    Frame();
    Send(Kind::PointerMove, {340, 300});
    Send(Kind::PointerUp, {340, 300});
    Frame();
    // The move that passes the threshold gives both "begin" and the first "drag", with the full
    // distance. On release "up" comes before "end", and there is no "click" after a drag.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"down", "begin", "drag 10", "drag 40", "up", "end"}));
    EXPECT_FALSE(events.Dragging());

    // The field can be changed while running: the same 40 pixels that were a drag above are now a
    // tap.
    events.dragThreshold = 50;
    journal.lines.clear();
    Send(Kind::PointerDown, {300, 300});
    Send(Kind::PointerMove, {340, 300});
    Send(Kind::PointerUp, {340, 300});
    Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(WidgetTest, WithMultiTouchOffASecondFingerIsIgnored) {
    Object* surface = Element(*canvasObject, "Surface", {720, 1280});
    EventTrigger* trigger = nullptr;
    scene.Build([&] { trigger = surface->AddComponent<EventTrigger>(); });
    Journal journal;
    journal.Attach(*trigger);
    Send(Kind::PointerDown, {100, 100}, 1);
    // The second finger presses, moves 100 pixels and lifts while the first is down. It leaves no
    // entry and does not spoil the click of the first.
    Send(Kind::PointerDown, {500, 500}, 2);
    Send(Kind::PointerMove, {600, 500}, 2);
    Send(Kind::PointerUp, {600, 500}, 2);
    Send(Kind::PointerUp, {100, 100}, 1);
    Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(WidgetTest, TheBackKeyIsSeenForOneFrame) {
    auto& events = scene.GetSystem<EventSystem>();
    // The key goes through the same queue as the pointer, without a position.
    Display::Current().GetInput().Push({Kind::Back, {}, -1});
    Frame();
    EXPECT_TRUE(events.BackPressed());
    Frame();
    EXPECT_FALSE(events.BackPressed());
}

// A scroll-list cell that counts the rows it is bound to.
class Row : public Component, public ScrollCell {
public:
    std::vector<int> rows;
    // Each call is kept, repeated rows too, so a needless second binding shows up.
    void ScrollCellIndex(int index) override { rows.push_back(index); }
};

class ScrollListTest : public WidgetTest {
protected:
    void SetUp() override {
        // Runs first, as it creates the display and the canvas that the list is put on.
        WidgetTest::SetUp();
        Object* o = Element(*canvasObject, "List", {300, 300});
        scene.Build([&] {
            list = o->AddComponent<ScrollList>();
            // A list 300 high shows six rows of 50. Height and cell factory are set before a test
            // calls SetCount, which is when cells are needed.
            list->cellHeight = 50;
            list->makeCell = [](Object& parent) {
                Object* cell = MakeUIObject(parent, "Cell", {300, 50});
                cell->AddComponent<Image>();
                cell->AddComponent<Row>();
                return cell;
            };
        });
    }
    // The row each cell shows, by cell (-1 when parked).
    std::vector<int> Bound() const {
        std::vector<int> out;
        for (Object* c : list->Cells()) out.push_back(list->IndexOf(c));
        return out;
    }
    // Grouped by cell and not by time, so the result shows which rows were bound and how often,
    // but not in which order across cells.
    std::vector<int> BindCalls() const {
        std::vector<int> out;
        for (Object* c : list->Cells()) {
            for (int r : c->GetComponent<Row>()->rows) out.push_back(r);
        }
        return out;
    }
    ScrollList* list = nullptr;
};

TEST_F(ScrollListTest, KeepsOnlyTheCellsThatFitAndBindsEachOnce) {
    list->SetCount(100);
    ASSERT_EQ(list->Cells().size(), 7u);  // six fit, one more for the row sliding in
    EXPECT_EQ(Bound(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(BindCalls(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // The rows take 5000 and 300 of that is in view, which leaves 4700 to scroll.
    EXPECT_FLOAT_EQ(list->MaxScroll(), 100 * 50 - 300);
}

TEST_F(ScrollListTest, ScrollingRecyclesTheCellThatLeftAndRebindsOnlyIt) {
    list->SetCount(100);
    // Forgets the bindings of the first fill, so that only those caused by scrolling are counted.
    for (Object* c : list->Cells()) c->GetComponent<Row>()->rows.clear();
    list->SetScrollPosition(60);  // row 0 has left the top
    // The view now covers 60 to 360, which is rows 1 to 7. Row 7 goes to cell 7 % 7 = 0, the one
    // that row 0 has just left, and the other six keep their rows.
    EXPECT_EQ(Bound(), (std::vector<int>{7, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(BindCalls(), (std::vector<int>{7}));
    // Its cell now sits below row 6.
    Object* recycled = list->Cells()[0];
    Object* row6 = list->Cells()[6];
    // Y points up, so 50 less is one row further down.
    EXPECT_FLOAT_EQ(recycled->GetTransform().LocalPosition().y,
                    row6->GetTransform().LocalPosition().y - 50);

    list->SetScrollPosition(1e9f);  // clamped to the end
    EXPECT_FLOAT_EQ(list->ScrollPosition(), list->MaxScroll());
    // A row belongs to the cell given by its remainder: 99 % 7 = 1.
    EXPECT_EQ(list->IndexOf(list->Cells()[99 % 7]), 99);
}

TEST_F(ScrollListTest, FewerRowsParkTheSpareCellsAndRefreshRebindsAll) {
    list->SetCount(100);
    list->SetScrollPosition(500);
    list->SetCount(3);
    // Three rows take 150 of the 300, so there is nothing to scroll and the old position of 500
    // has to go back to 0.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
    // The spare cells are switched off and kept, not destroyed, so a longer list can use them
    // again.
    EXPECT_EQ(Bound(), (std::vector<int>{0, 1, 2, -1, -1, -1, -1}));
    EXPECT_FALSE(list->Cells()[3]->ActiveSelf());
    for (Object* c : list->Cells()) c->GetComponent<Row>()->rows.clear();
    list->Refresh();
    // Refresh binds the shown rows again even though they did not change, and leaves the parked
    // cells alone.
    EXPECT_EQ(BindCalls(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ScrollListTest, AnEmptyListMakesNoCellsAndEmptyingOneParksThemAll) {
    list->SetCount(0);
    EXPECT_TRUE(list->Cells().empty());
    Send(Kind::PointerDown, Screen({0, 0}));
    // Far enough for a drag, on a list that has no content to move.
    Send(Kind::PointerMove, Screen({0, 80}));
    Send(Kind::PointerUp, Screen({0, 80}));
    Frame();
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);

    list->SetCount(20);
    list->SetScrollPosition(400);
    // From position 400, nine rows allow 450 - 300 = 150, so the list is pulled back to that. With
    // one row or none the limit is 0.
    for (int count : {9, 1, 0}) {
        list->SetCount(count);
        EXPECT_FLOAT_EQ(list->ScrollPosition(), list->MaxScroll()) << count;
        for (Object* c : list->Cells()) {
            const int row = list->IndexOf(c);
            EXPECT_LT(row, count);
            // A cell is active exactly while it shows a row; for a parked one IndexOf gives -1.
            EXPECT_EQ(c->ActiveSelf(), row >= 0);
        }
    }
    list->ScrollTo(-3);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
}

TEST_F(ScrollListTest, DraggingScrollsAndAButtonInACellGetsNoClick) {
    list->SetCount(100);
    list->decelerationRate = 0;  // no glide after the release, so the distance is exact
    Object* first = list->Cells()[0];
    Button* button = nullptr;
    scene.Build([&] { button = first->AddComponent<Button>(); });
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Vec2 onFirst = Screen({0, 125});  // row 0 spans 100..150 above the list's centre
    Send(Kind::PointerDown, onFirst);
    // Twenty pixels are past the drag threshold, so from here the list owns the gesture although
    // the press began on the button.
    Send(Kind::PointerMove, onFirst + Vec2{0, 20});
    Send(Kind::PointerMove, onFirst + Vec2{0, 80});
    Send(Kind::PointerUp, onFirst + Vec2{0, 80});
    Frame();
    // The whole distance from the press counts; the part used up to pass the threshold is not
    // lost.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 80);
    EXPECT_EQ(clicks, 0);
    // Cells outside the list's rectangle are clipped from ray casts.
    auto hits = scene.GetSystem<EventSystem>().Raycast(Screen({0, 175}));
    EXPECT_TRUE(hits.empty());
}

TEST_F(ScrollListTest, AFlickGlidesOnAndSlowsDown) {
    list->SetCount(100);
    Send(Kind::PointerDown, Screen({0, 0}));
    Send(Kind::PointerMove, Screen({0, 30}));
    // The drag is spread over two frames of 30 pixels each, so that the list has a speed at the
    // release.
    Frame();
    Send(Kind::PointerMove, Screen({0, 60}));
    Send(Kind::PointerUp, Screen({0, 60}));
    Frame();
    float released = list->ScrollPosition();
    Frame();
    float step1 = list->ScrollPosition() - released;
    Frame();
    // The way covered in the second frame after the release only, to compare with the first.
    float step2 = list->ScrollPosition() - released - step1;
    EXPECT_GT(step1, 0);
    EXPECT_LT(step2, step1);
}

TEST_F(WidgetTest, LabelTextIsLaidOutAgainOnlyWhenItChanges) {
    Label* label = nullptr;
    scene.Build([&] {
        label = MakeUIObject(*canvasObject, "Label", {300, 60})->AddComponent<Label>();
    });
    label->SetText("<color=#ff0000>12</color>.3K");
    Frame();
    // A second frame without a change must not lay the text out again.
    Frame();
    EXPECT_EQ(label->Redraws(), 1);
    // Setting the same text again does not count as a change.
    label->SetText("<color=#ff0000>12</color>.3K");
    Frame();
    EXPECT_EQ(label->Redraws(), 1);
    label->SetText("45.6M");
    Frame();
    EXPECT_EQ(label->Redraws(), 2);
    // A plain field with no setter, so the label has to notice the change by itself when the frame
    // is built.
    label->fontSize = 20;
    Frame();
    EXPECT_EQ(label->Redraws(), 3);
    label->color.a = 0.5f;  // a fade is applied when drawing
    Frame();
    EXPECT_EQ(label->Redraws(), 3);
    // Unlike the opacity, a change of the colour itself needs a new picture.
    label->color.g = 0.5f;
    Frame();
    EXPECT_EQ(label->Redraws(), 4);
    EXPECT_EQ(label->Layout().LineCount(), 1);
}

TEST_F(WidgetTest, AMissingPictureDrawsNothingAndIsReportedOnce) {
    Log::Capture(true);
    Object* a = Element(*canvasObject, "A", {50, 50});
    Object* b = Element(*canvasObject, "B", {50, 50});
    a->GetComponent<Image>()->SetSprite("Icon/nothing-here");
    // Two images with the same missing name over two frames give several occasions for a report,
    // of which one is allowed.
    b->GetComponent<Image>()->SetSprite("Icon/nothing-here");
    Frame();
    Frame();
    std::string log = Log::Captured();
    Log::Capture(false);
    size_t first = log.find("Icon/nothing-here");
    ASSERT_NE(first, std::string::npos) << log;
    // The search goes on from the end of the line with the first report, so a name repeated within
    // that line is not taken for a second one.
    EXPECT_EQ(log.find("Icon/nothing-here", log.find('\n', first)), std::string::npos) << log;
    EXPECT_EQ(a->GetComponent<Image>()->GetSprite(), nullptr);
}

}  // namespace
}  // namespace engine
