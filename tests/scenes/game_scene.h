#pragma once
// The game as a player meets it, headless: the scene that `pixling` builds, with the shipped
// content, the null video and audio backends, and a save file of the test's own. Tests drive it
// with pointer input and time and read what a player would see or hear.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/app/application.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/core/scene.h"
#include "platform/store/save_store.h"
#include "platform/ui/canvas.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "platform/video/input.h"
#include "platform/video/video_backend.h"
#include "scenes/main/main_scene.h"

namespace pixling::testing {

// A save file in a folder of its own under the temporary folder, removed whole at the end: what
// the game writes beside a save (its backups, an export, a damaged copy set aside, the analytics
// outbox) is this test's alone, however many tests run at once on the machine, and nothing a
// killed test left behind can be found by a later one.
// Unless `firstStart`, the one-time welcome grant counts as given and the tutorial as done, so
// neither a reward popup, the first-drag lesson nor a locked button gets in the way of a test
// about something else.
class ScratchSave {
public:
    explicit ScratchSave(const std::string& tag = "game", bool firstStart = false)
        : folder_(MakeFolder(tag)), path_(folder_ / ("pixling-test-" + tag + ".db")) {
        if (firstStart) return;
        engine::SaveStore store(path_);
        store.Save("ErrorReward1", true);
        store.Save("firstTutorial", true);
        store.Save("tutorialComplete", true);
    }
    ~ScratchSave() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchSave(const ScratchSave&) = delete;
    ScratchSave& operator=(const ScratchSave&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // A player who has not met the tutorial yet (the welcome grant stays given).
    const ScratchSave& NewToTheTutorial() const {
        engine::SaveStore store(path_);
        store.Delete("firstTutorial");
        store.Delete("tutorialComplete");
        return *this;
    }
    // The save is gone, as on a machine where the game never ran (what else the folder holds
    // stays).
    void Remove() const {
        std::error_code ignored;
        // The save and the analytics outbox kept beside it.
        const std::filesystem::path outbox =
            path_.parent_path() / (path_.stem().string() + ".analytics.db");
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::remove(path_.string() + suffix, ignored);
            std::filesystem::remove(outbox.string() + suffix, ignored);
        }
    }

private:
    static std::filesystem::path MakeFolder(const std::string& tag) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("pixling-test-" + tag + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a folder for the save: " +
                                     std::string(std::strerror(errno)));
        }
        return pattern;
    }

    std::filesystem::path folder_;
    std::filesystem::path path_;
};

// One run of the game. Several runs may share one ScratchSave to play a restart.
class GameScene {
public:
    using Builder = void (*)(engine::Scene&, engine::Application&);

    // video replaces the null backend (a draw counter around it, for the benchmarks).
    explicit GameScene(const ScratchSave& save, Builder build = BuildMainScene,
                       uint64_t seed = 12345, std::unique_ptr<engine::VideoBackend> video = nullptr)
        : scene_(content_, clock_, seed) {
        ::setenv("PIXLING_SAVE", save.Path().c_str(), 1);
        engine::WindowOptions window;
        engine::Display::Install(video ? std::move(video) : engine::MakeNullVideo(window), window);
        engine::Audio::Install(engine::MakeNullAudio());
        scene_.Build([&] { build(scene_, app_); });
    }
    ~GameScene() {
        scene_.Build([&] {
            for (engine::Object* root : scene_.Roots()) scene_.Destroy(root);
        });
        scene_.Frame(1.0f / 60);
        ::unsetenv("PIXLING_SAVE");
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    engine::Scene& Scene() { return scene_; }
    engine::Application& App() { return app_; }
    engine::FixedClock& Clock() { return clock_; }

    // Real frames of 1/60 s; the wall clock moves with them, as in a headless run.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Display::Current().PollInput();
            scene_.Frame(kFrame);
            realSeconds_ += kFrame;
            const auto whole = static_cast<int64_t>(realSeconds_);
            clock_.Advance(whole);
            realSeconds_ -= static_cast<double>(whole);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    // Pointer input in logical screen pixels, origin at the bottom left of the 720 x 1280 screen.
    void Press(engine::Vec2 at) { Push(engine::InputEvent::Kind::PointerDown, at); }
    void Move(engine::Vec2 at) { Push(engine::InputEvent::Kind::PointerMove, at); }
    void Release(engine::Vec2 at) { Push(engine::InputEvent::Kind::PointerUp, at); }
    void Tap(engine::Vec2 at) {
        Press(at);
        Frames(1);
        Release(at);
        Frames(1);
    }
    // Presses at `from`, moves to `to` over a few frames and releases there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 8) {
        Press(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Frames(1);
        }
        Release(to);
        Frames(1);
    }
    void Back() { Push(engine::InputEvent::Kind::Back, {}); }
    // The window loses or regains the focus, as the runner tells the scene.
    void Focus(bool focus) { scene_.ApplicationFocus(focus); }
    // The program ends (window closed, signal): the runner tells the scene before it leaves.
    void Quit() { scene_.ApplicationQuit(); }

    // Where a player sees an object: screen elements are placed in screen pixels, field objects
    // go through the main camera.
    engine::Vec2 ScreenPointOf(const engine::Object& object) {
        const engine::Vec2 at = object.GetTransform().Position();
        const auto* canvas = object.GetComponentInParent<engine::Canvas>();
        if (canvas && canvas->ScreenSpace()) return at;
        const engine::Camera* camera = engine::Camera::Main(scene_);
        return camera ? camera->WorldToScreen(at) : at;
    }
    // Taps the active object of that name; false when there is none.
    bool TapOn(std::string_view name) {
        engine::Object* object = scene_.Find(name);
        if (!object) return false;
        Tap(ScreenPointOf(*object));
        return true;
    }

    template <class T>
    T* Find(bool includeInactive = false) {
        return scene_.template FindComponent<T>(includeInactive);
    }

private:
    static constexpr float kFrame = 1.0f / 60;

    void Push(engine::InputEvent::Kind kind, engine::Vec2 at) {
        engine::InputEvent event;
        event.kind = kind;
        event.position = at;
        engine::Display::Current().GetInput().Push(event);
    }

    engine::Content content_;
    engine::FixedClock clock_;
    engine::Application app_;
    engine::Scene scene_;
    double realSeconds_ = 0;
};

}  // namespace pixling::testing
