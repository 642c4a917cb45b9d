// The developer screen in a real window under Xvfb: the screenshot must show
// a picture, and every text area must hold glyph pixels.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "common/run_command.h"
#include "common/virtual_display.h"
#include "scenes/dev/dev_screen.h"

namespace pixling {
namespace {

namespace fs = std::filesystem;

// Appends what the program printed to `output`, which the checks show on failure, and returns its
// exit code.
int Launch(const std::string& command, std::string& output) {
    const testing::CommandRun run = testing::RunCommand(command);
    output += run.output;
    return run.exitCode;
}

// Owns the surface, so it is freed even when a failed ASSERT leaves the test early.
struct Shot {
    SDL_Surface* surface = nullptr;
    ~Shot() {
        if (surface) SDL_FreeSurface(surface);
    }
    // The pitch is in bytes and may include padding, so the row is found on a byte pointer before
    // the cast. This needs a surface with four bytes per pixel and a position inside it.
    uint32_t At(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
};

// Screen rectangle (logical pixels, y up) to picture pixels (y down).
SDL_Rect ToPicture(const engine::Rect& r, int width, int height) {
    // The top edge in y-up becomes the rectangle's y in the picture. In a 360x640 picture both
    // factors are 0.5, so x 100, y 1000, w 200, h 80 has its top at 1080 and becomes x 50, y 100,
    // w 100, h 40.
    float kx = width / 720.0f, ky = height / 1280.0f;
    return {int(r.x * kx), int((1280 - r.YMax()) * ky), int(r.w * kx), int(r.h * ky)};
}

TEST(DevScreenTest, ScreenshotShowsSpritesAndTextInEveryTextArea) {
    if (!testing::VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    const testing::VirtualDisplay display;
    ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
    fs::path file =
        fs::temp_directory_path() / ("pixling_dev_" + std::to_string(getpid()) + ".png");
    // A leftover picture from an earlier process with the same id would otherwise satisfy the
    // exists check below.
    fs::remove(file);
    std::string output;
    // The GL driver and D-Bus keep a few allocations to process exit, which the leak checker
    // of a sanitizer build would report as ours; our own code's leaks are checked headless.
    int code = Launch("ASAN_OPTIONS=detect_leaks=0 DISPLAY=" + display.Display() + " " +
                          std::string(PIXLING_PROGRAM) +
                          " --scene dev --frames 20 --quiet --screenshot " + file.string(),
                      output);
    ASSERT_EQ(code, 0) << output;
    ASSERT_TRUE(fs::exists(file)) << output;

    Shot shot;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Fixes the bytes in memory as red, green, blue, alpha whatever format the file loads as; At()
    // and the channel shifts below rely on it.
    shot.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot.surface, nullptr);
    const int w = shot.surface->w, h = shot.surface->h;
    // 720 by 1280 is 9:16, so with this ratio ToPicture scales both axes nearly alike.
    EXPECT_NEAR(double(w) / h, 9.0 / 16, 0.01);

    std::set<uint32_t> colours;
    // Every second pixel in both directions is sampled, a quarter of the picture.
    for (int y = 0; y < h; y += 2) {
        for (int x = 0; x < w; x += 2) colours.insert(shot.At(x, y));
    }
    EXPECT_GT(colours.size(), 50u) << "the picture is nearly blank";

    // Turns a colour channel from 0..1 into 0..255; the added half rounds to nearest, so 0.5 gives
    // 128.
    const auto panel = [](float c) { return int(c * 255 + 0.5f); };
    const int pr = panel(kDevPanelColor.r), pg = panel(kDevPanelColor.g),
              pb = panel(kDevPanelColor.b);
    for (const DevTextArea& area : kDevTextAreas) {
        SDL_Rect r = ToPicture(area.rect, w, h);
        int glyph = 0, total = 0;
        // Stays two pixels inside each edge, so that rounding in ToPicture does not bring in
        // pixels from around the area.
        for (int y = r.y + 2; y < r.y + r.h - 2; ++y) {
            for (int x = r.x + 2; x < r.x + r.w - 2; ++x) {
                uint32_t px = shot.At(x, y);
                int red = px & 0xff, green = (px >> 8) & 0xff, blue = (px >> 16) & 0xff;
                ++total;
                // Text is drawn light on the dark panel.
                if (red + green + blue > pr + pg + pb + 150) ++glyph;
            }
        }
        // An area four pixels or less wide or high leaves nothing to count, and the share below
        // would divide by zero.
        ASSERT_GT(total, 0) << area.name;
        double share = double(glyph) / total;
        EXPECT_GT(share, 0.01) << area.name << " shows no text";
        EXPECT_LT(share, 0.6) << area.name << " is a filled block, not text";
    }
    fs::remove(file);
}

TEST(DevScreenTest, HeadlessScreenshotIsRefused) {
    std::string output;
    // The refusal must show both as exit code 2 and as a message naming the option, so a crash or
    // another failure does not pass for it.
    int code = Launch(
        std::string(PIXLING_PROGRAM) + " --headless --frames 2 --screenshot /tmp/x.png", output);
    EXPECT_EQ(code, 2);
    EXPECT_NE(output.find("--screenshot needs the window"), std::string::npos) << output;
}

TEST(DevScreenTest, HeadlessDevScreenRunsTheSameComponents) {
    std::string output;
    int code = Launch(std::string(PIXLING_PROGRAM) + " --headless --frames 30 --scene dev --quiet",
                      output);
    EXPECT_EQ(code, 0) << output;
    // The frame count is expected in the output even with --quiet, and it shows that the run went
    // through all 30 frames.
    EXPECT_NE(output.find("frames: 30"), std::string::npos) << output;
}

}  // namespace
}  // namespace pixling
