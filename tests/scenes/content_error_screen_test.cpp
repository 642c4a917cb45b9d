// The plain screen a windowed run shows instead of the game when the content has problems.

#include "scenes/main/content_error_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/ui/label.h"
#include "platform/video/display.h"
#include "platform/video/video_backend.h"

namespace pixling {
namespace {

// Runs the screen with null video and null audio, so no window or sound device is needed. Display
// and Audio are installed globally, so the destructor shuts both down before the next test
// installs its own.
class ContentErrorScreenTest : public ::testing::Test {
protected:
    ContentErrorScreenTest() : scene_(content_, clock_) {
        engine::WindowOptions window;
        engine::Display::Install(engine::MakeNullVideo(window), window);
        engine::Audio::Install(engine::MakeNullAudio());
    }
    ~ContentErrorScreenTest() override {
        engine::Display::Shutdown();
        engine::Audio::Shutdown();
    }
    // Input is polled before the scene steps, so a key pushed ahead of a call is expected to take
    // effect within that one frame.
    void Frame() {
        engine::Display::Current().PollInput();
        scene_.Frame(1.0f / 60);
    }
    // A missing object or label gives an empty text, so a search for expected words fails with a
    // message instead of crashing on null.
    std::string TextOf(const char* name) {
        engine::Object* object = scene_.Find(name);
        if (!object) return "";
        auto* label = object->GetComponent<engine::Label>();
        return label ? label->Text() : "";
    }

    engine::Content content_{"/nonexistent"};
    engine::FixedClock clock_;
    engine::Application app_{[](const char*) -> const char* { return nullptr; }};
    // Declared after content_ and clock_, because members are initialised in declaration order and
    // the constructor passes both to the scene.
    engine::Scene scene_;
};

TEST_F(ContentErrorScreenTest, ListsEveryProblemAndTheBackKeyQuitsWithFailure) {
    const std::vector<std::string> lines = {
        "sheets/WaveSheet.json rows[3].hp: is missing",
        "sheets/General.json rows[77].kor: text key \"X\" has the tags <color=#8fe3ff> in English",
    };
    BuildContentErrorScreen(scene_, app_, lines);
    Frame();
    EXPECT_NE(TextOf("Title").find("2 problems"), std::string::npos) << TextOf("Title");
    const std::string list = TextOf("Problems");
    EXPECT_NE(list.find("sheets/WaveSheet.json rows[3].hp: is missing"), std::string::npos) << list;
    // Quoted tags are shown as typed, not taken as markup.
    EXPECT_NE(list.find("[color=#8fe3ff]"), std::string::npos) << list;
    // Checked before the key is pushed, so that the quit seen below can only come from the key.
    EXPECT_FALSE(app_.QuitRequested());

    engine::InputEvent back;
    back.kind = engine::InputEvent::Kind::Back;
    engine::Display::Current().GetInput().Push(back);
    Frame();
    EXPECT_TRUE(app_.QuitRequested());
    EXPECT_EQ(app_.ExitCode(), 1);
}

TEST_F(ContentErrorScreenTest, AVeryLongListIsCutWithAPointerToTheErrorOutput) {
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back("sheets/Evol.json rows[" + std::to_string(i) + "]: bad");
    BuildContentErrorScreen(scene_, app_, lines);
    Frame();
    // 200 problems with "170 more" means 30 are listed. The second check also proves that the list
    // has text, since an empty one would pass the search for the last row.
    const std::string list = TextOf("Problems");
    EXPECT_EQ(list.find("rows[199]"), std::string::npos);
    EXPECT_NE(list.find("170 more"), std::string::npos) << list;
}

}  // namespace
}  // namespace pixling
