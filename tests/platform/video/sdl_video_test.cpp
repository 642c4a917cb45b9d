// The windowed backend's choice of renderer, on SDL's window-less "dummy" video driver (no
// display and no graphics driver needed): a renderer that cannot be had falls back to one that
// draws, and says so.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/video/video_backend.h"

namespace engine {
namespace {

// Sets an environment variable for the length of a test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The colour of the screenshot's middle pixel after one frame filled with a red quad.
SDL_Color MiddleOfARedFrame(VideoBackend& video, const std::string& shot) {
    const WindowOptions window;
    video.BeginFrame(Color::Black());
    DrawQuad red;
    const float w = float(window.logicalWidth), h = float(window.logicalHeight);
    red.corners = {{{0, 0}, {w, 0}, {w, h}, {0, h}}};
    red.color = {1, 0, 0, 1};
    video.Draw(red);
    EXPECT_TRUE(video.EndFrame(shot));
    SDL_Surface* picture = IMG_Load(shot.c_str());
    if (!picture) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * (rgba->h / 2);
    const uint8_t* px = row + 4 * (rgba->w / 2);
    SDL_Color c{px[0], px[1], px[2], px[3]};
    SDL_FreeSurface(rgba);
    return c;
}

TEST(SdlVideo, ARendererThatCannotBeHadFallsBackToOneThatDrawsAndSaysSo) {
    const std::string shot = (std::filesystem::temp_directory_path() /
                              ("pixling-renderer-" + std::to_string(getpid()) + ".png"))
                                 .string();
    struct Case {
        const char* asked;  // SDL_RENDER_DRIVER
        bool reported;      // an error line names the missing renderer
    };
    // The dummy video driver has no OpenGL: asking for it, or for a renderer of no name, must
    // still give a window that draws; asking for software is no fault.
    for (const Case& c :
         {Case{"opengl", true}, Case{"no-such-renderer", true}, Case{"software", false}}) {
        ScopedEnv video("SDL_VIDEODRIVER", "dummy");
        ScopedEnv renderer("SDL_RENDER_DRIVER", c.asked);
        Log::Capture(true);
        std::unique_ptr<VideoBackend> backend;
        ASSERT_NO_THROW(backend = MakeSdlVideo(WindowOptions{})) << c.asked;
        const std::string log = Log::Captured();
        Log::Capture(false);
        EXPECT_NE(log.find("renderer: software"), std::string::npos) << c.asked << ": " << log;
        EXPECT_EQ(log.find(std::string("'") + c.asked + "'") != std::string::npos, c.reported)
            << c.asked << ": " << log;
        const SDL_Color middle = MiddleOfARedFrame(*backend, shot);
        EXPECT_EQ(middle.r, 255) << c.asked;
        EXPECT_EQ(middle.g, 0) << c.asked;
        EXPECT_EQ(middle.b, 0) << c.asked;
        backend.reset();
        std::filesystem::remove(shot);
    }
}

}  // namespace
}  // namespace engine
