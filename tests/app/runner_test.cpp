/*
 * Checks the headless frame loop, the hand-over from one scene to the next, the percentiles of
 * frame costs, and the defaults and language choice of Application. Small components placed in a
 * scene serve as probes: one asks the application to quit from inside a frame, the other counts
 * the callbacks it receives. Some tests call RunHeadless on a fixture's own scene, while the
 * scene-change tests go through RunProgram with a catalogue of builders and read its output. The
 * counters are static and shared, so a test sets the ones it reads to zero before its run.
 */
#include "platform/app/runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "platform/app/application.h"
#include "platform/app/frame_costs.h"
#include "platform/video/display.h"
#include "platform/video/input.h"
#include "platform/video/video_backend.h"

namespace engine {
namespace {

// Asks the application to quit during the given frame.
class QuitAt : public Component {
public:
    QuitAt(Application& app, int64_t frame) : app_(app), frame_(frame) {}

protected:
    void OnFrame() override {
        // frameCount holds the frames already finished, so during the 7th frame it is 6 and the +
        // 1 lets frame_ count from one. The 3 is an exit code that the test can recognise
        // afterwards.
        if (GetTime().frameCount + 1 == frame_) app_.Quit(3);
    }

private:
    Application& app_;
    int64_t frame_;
};

class RunnerTest : public ::testing::Test {
protected:
    Content content{"/nonexistent"};
    FixedClock clock;
    // Members are built in the order they are declared, so content and clock must stay above the
    // scene that is made from them.
    Scene scene{content, clock};
    // The lookup finds no environment variable, which keeps the machine's own settings out of the
    // tests.
    Application app{[](const char*) -> const char* { return nullptr; }};
};

TEST_F(RunnerTest, StopsAtWhicheverLimitComesFirst) {
    RunReport byFrames = RunHeadless(scene, app, {30, 100.0});
    EXPECT_EQ(byFrames.frames, 30);
    // 30 frames at 60 a second are 0.5 s, and at 0.02 s a step that makes 25 physics steps. The
    // 100 s limit is never reached.
    EXPECT_EQ(byFrames.physicsSteps, 25);
    // Real time comes from the fixed clock and moves with the frames, so it can be checked this
    // closely on a machine of any speed.
    EXPECT_NEAR(byFrames.realSeconds, 0.5, 1e-5);

    RunReport bySeconds = RunHeadless(scene, app, {1000, 1.0});  // game time 0.5 s already passed
    // The limit of 1.0 is held against the scene's game time, which the first run left at 0.5 s,
    // so 0.5 s or 30 frames remain. The report covers this run alone and therefore says 0.5 s, not
    // 1.0.
    EXPECT_EQ(bySeconds.frames, 30);
    EXPECT_NEAR(bySeconds.gameSeconds, 0.5, 1e-4);
}

TEST_F(RunnerTest, QuitRequestEndsTheRunAfterThatFrame) {
    scene.Build([&] { scene.CreateObject("q")->AddComponent<QuitAt>(app, 7); });
    RunReport report = RunHeadless(scene, app, {100, std::nullopt});
    // The frame that asks to quit is still finished and counted, so the result is 7 and not 6.
    EXPECT_EQ(report.frames, 7);
    EXPECT_EQ(app.ExitCode(), 3);
}

// Counts what the scene tells it: frames, focus changes and the end of the program.
class Witness : public Component {
public:
    // The counters are static so that they outlive the component and run on from scene to scene;
    // RunProgram gives a test no component to ask afterwards.
    static inline int frames = 0;
    static inline int quits = 0;
    static inline int focusLost = 0;
    // Belongs to one component, unlike the counters, and may stay empty: OnFrame tests it first,
    // since calling an empty std::function throws.
    std::function<void(int)> onFrame;

protected:
    void OnFrame() override {
        ++frames;
        if (onFrame) onFrame(frames);
    }
    // Only a loss adds to the count; a regained focus adds 0.
    void OnApplicationFocus(bool focus) override { focusLost += focus ? 0 : 1; }
    void OnApplicationQuit() override { ++quits; }
};

TEST_F(RunnerTest, TheSceneIsToldOfTheQuitOnceWhenTheRunEnds) {
    Witness::quits = 0;
    scene.Build([&] { scene.CreateObject("w")->AddComponent<Witness>(); });
    RunHeadless(scene, app, {5, std::nullopt});
    EXPECT_EQ(Witness::quits, 1);
    // The run has already told the scene, so a second notice must not reach the component again.
    scene.ApplicationQuit();
    EXPECT_EQ(Witness::quits, 1);
}

TEST_F(RunnerTest, AFocusChangeOfTheWindowReachesTheScene) {
    WindowOptions window;
    // Must come before Display::Current() is used below. The null video stands in for a real
    // window.
    Display::Install(MakeNullVideo(window), window);
    Witness::focusLost = 0;
    scene.Build([&] { scene.CreateObject("w")->AddComponent<Witness>(); });
    InputEvent lost;
    lost.kind = InputEvent::Kind::FocusLost;
    // The event is queued before the run starts and waits there until a frame of the run takes it
    // up.
    Display::Current().GetInput().Push(lost);
    RunHeadless(scene, app, {3, std::nullopt});
    EXPECT_EQ(Witness::focusLost, 1);
}

TEST(RunnerSceneTest, ASceneRequestHandsOverAndTheFrameLimitCountsBoth) {
    Witness::frames = Witness::quits = 0;
    int firstFrames = 0;
    const SceneCatalog scenes = {
        {"first",
         [&](Scene& scene, Application& app) {
             auto* w = scene.CreateObject("w")->AddComponent<Witness>();
             // Only the first scene's component gets this hook, so firstFrames keeps the last
             // count seen there. n is the shared static count, which goes on rising in the second
             // scene.
             w->onFrame = [&app, &firstFrames](int n) {
                 firstFrames = n;
                 if (n == 4) app.LoadScene("second");
             };
         }},
        {"second",
         [](Scene& scene, Application&) { scene.CreateObject("w")->AddComponent<Witness>(); }},
    };
    const char* argv[] = {"pixling", "--headless", "--frames", "10", "--quiet"};
    std::ostringstream out, err;
    EXPECT_EQ(RunProgram(5, argv, scenes, out, err), kExitOk) << err.str();
    // The request is made during frame 4, and the first scene gets no further frame after it.
    EXPECT_EQ(firstFrames, 4);
    EXPECT_EQ(Witness::frames, 10);  // 4 in the first scene, 6 in the second
    EXPECT_EQ(Witness::quits, 1);    // only the scene that ends the program is told
    EXPECT_NE(out.str().find("frames: 10"), std::string::npos) << out.str();
}

TEST(RunnerSceneTest, StartupMarksTimeTheRequestBetweenTheTwoFirstFrames) {
    // The start-up bench reads these lines to take the loader's waits out of its figures.
    Witness::frames = 0;
    const SceneCatalog scenes = {
        {"first",
         [](Scene& scene, Application& app) {
             auto* w = scene.CreateObject("w")->AddComponent<Witness>();
             w->onFrame = [&app](int n) {
                 if (n == 3) app.LoadScene("second");
             };
         }},
        {"second",
         [](Scene& scene, Application&) { scene.CreateObject("w")->AddComponent<Witness>(); }},
    };
    // Has to be set before RunProgram starts, and is removed right after it so that later tests in
    // this process run without the marks.
    setenv(kStartupMarksVariable, "1", 1);
    const char* argv[] = {"pixling", "--headless", "--frames", "6", "--quiet"};
    std::ostringstream out, err;
    EXPECT_EQ(RunProgram(5, argv, scenes, out, err), kExitOk) << err.str();
    unsetenv(kStartupMarksVariable);
    // Reads the number that follows a mark, or gives -1 if the mark was not printed. A missing
    // request or second frame thus also breaks the ordering checks below, because -1 is less than
    // the first time.
    auto at = [&](const std::string& mark) -> long long {
        const std::string text = out.str();
        const size_t found = text.find(mark + " ");
        if (found == std::string::npos) return -1;
        return std::stoll(text.substr(found + mark.size() + 1));
    };
    const long long first = at("first frame: first");
    const long long requested = at("scene requested: second");
    const long long second = at("first frame: second");
    ASSERT_GT(first, 0) << out.str();
    EXPECT_LE(first, requested) << out.str();
    EXPECT_LE(requested, second) << out.str();
    // The starting scene is not asked for through LoadScene, so no request line may appear for it.
    EXPECT_EQ(at("scene requested: first"), -1) << out.str();
}

TEST(FrameCostsTest, NearestRankPercentilesWithinOnePercent) {
    FrameCosts costs;
    // With no costs added, the summary is zero instead of a division or lookup on nothing.
    EXPECT_EQ(costs.Summarize().max, 0);
    for (int i = 100; i >= 1; --i) costs.Add(i * 1e-4);  // order of arrival does not matter
    FrameCostSummary s = costs.Summarize();
    // By nearest rank, the p50 of 100 costs is the 50th smallest, here 50e-4. Percentiles may be
    // off by one percent, while the maximum is compared exactly.
    EXPECT_NEAR(s.p50, 50e-4, 50e-4 * 0.01);
    EXPECT_NEAR(s.p95, 95e-4, 95e-4 * 0.01);
    EXPECT_NEAR(s.p99, 99e-4, 99e-4 * 0.01);
    EXPECT_EQ(s.max, 100e-4);
    FrameCosts one;
    one.Add(4e-3);
    // With a single cost every percentile is that cost, and here it must come back exactly.
    EXPECT_EQ(one.Summarize().p50, 4e-3);
    EXPECT_EQ(one.Summarize().p99, 4e-3);
}

TEST(FrameCostsTest, CostsOutsideTheBucketRangeStayOrdered) {
    // A zero cost (a coarse clock), a negative one and an hour-long stall.
    FrameCosts costs;
    for (int i = 0; i < 97; ++i) costs.Add(0);
    costs.Add(-1);
    costs.Add(2e-5);
    costs.Add(3600);
    FrameCostSummary s = costs.Summarize();
    EXPECT_EQ(s.p50, 0);
    // The 100 costs in order are -1, then 97 zeros up to rank 98, then 2e-5 at rank 99 and 3600 at
    // rank 100, so p99 is 2e-5. If the negative cost were dropped, only 99 would be left and p99
    // would jump to 3600.
    EXPECT_NEAR(s.p99, 2e-5, 2e-7);
    EXPECT_EQ(s.max, 3600);
}

// A null pointer stands for a variable that is not set. The last field is the language code
// expected from the three.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

class SystemLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLanguageTest, FirstSetLocaleVariableDecides) {
    const LocaleCase c = GetParam();
    // The lambda refers to c, which is declared first and so outlives the application that holds
    // the lookup.
    Application app([&](const char* name) -> const char* {
        std::string_view n(name);
        if (n == "LC_ALL") return c.lcAll;
        if (n == "LC_MESSAGES") return c.lcMessages;
        if (n == "LANG") return c.lang;
        return nullptr;
    });
    EXPECT_EQ(app.SystemLanguage(), c.expected);
}

// LC_ALL comes before LC_MESSAGES, and LANG is last. The first one set decides even if it names no
// language: POSIX with ko_KR behind it gives none, not ko. The code is what stands before the
// underscore or dot, in lower case, so KO gives ko; three letters are accepted, as in fil, but a
// digit is not, as in e1.
INSTANTIATE_TEST_SUITE_P(Locales, SystemLanguageTest,
                         ::testing::Values(LocaleCase{nullptr, nullptr, "ko_KR.UTF-8", "ko"},
                                           LocaleCase{"ja_JP.UTF-8", "en_US", "ko_KR", "ja"},
                                           LocaleCase{"", "en_GB.UTF-8@euro", "ko_KR",
                                                      "en"},  // empty counts as unset
                                           LocaleCase{nullptr, nullptr, "C.UTF-8", ""},
                                           LocaleCase{"POSIX", nullptr, "ko_KR", ""},
                                           LocaleCase{nullptr, nullptr, "KO", "ko"},
                                           LocaleCase{nullptr, nullptr, "fil_PH", "fil"},
                                           LocaleCase{nullptr, nullptr, "e1_XX", ""},
                                           LocaleCase{nullptr, nullptr, nullptr, ""}));

TEST(ApplicationTest, Defaults) {
    Application app([](const char*) -> const char* { return nullptr; });
    EXPECT_EQ(app.TargetFrameRate(), 60);
    EXPECT_TRUE(app.NetworkReachable());
    EXPECT_FALSE(app.QuitRequested());
    EXPECT_EQ(Application::PlatformName(), "Linux");
    // A rate of zero does not take hold; the rate still reads 60.
    app.SetTargetFrameRate(0);
    EXPECT_EQ(app.TargetFrameRate(), 60);
}

}  // namespace
}  // namespace engine
