// The draw counter counts as the SDL backend batches: one draw call per run of quads with one
// texture under one clip, and the blended area of each quad inside the window and the clip.

#include "platform/video/draw_counter.h"

#include <gtest/gtest.h>

#include "recording_video.h"

namespace engine {
namespace {

DrawQuad Square(TextureId texture, float x, float y, float side, bool silhouette = false) {
    DrawQuad q;
    q.texture = texture;
    q.corners = {{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}};
    q.silhouette = silhouette;
    return q;
}

struct CounterTest : ::testing::Test {
    std::vector<RecordingVideo::Drawn> drawn;
    WindowOptions window{.logicalWidth = 100, .logicalHeight = 200};
    DrawCounter counter{std::make_unique<RecordingVideo>(&drawn), window};
};

TEST_F(CounterTest, RunsOfOneTextureAreOneDrawCallAndEveryChangeIsASwitch) {
    counter.BeginFrame(Color::Black());
    counter.Draw(Square(1, 0, 0, 10));
    counter.Draw(Square(1, 10, 0, 10));
    counter.Draw(Square(2, 20, 0, 10));
    counter.Draw(Square(2, 20, 0, 10, true));  // a silhouette is a texture of its own
    counter.Draw(Square(1, 0, 0, 10));
    counter.EndFrame("");
    ASSERT_EQ(counter.Frames().size(), 1u);
    const DrawStats& s = counter.Frames().back();
    EXPECT_EQ(s.quads, 5);
    EXPECT_EQ(s.drawCalls, 4);
    EXPECT_EQ(s.textureSwitches, 3);
    EXPECT_EQ(drawn.size(), 5u);  // everything reaches the backend underneath
}

TEST_F(CounterTest, AClipEndsTheRunAndCutsTheBlendedArea) {
    counter.BeginFrame(Color::Black());
    counter.Draw(Square(1, 0, 0, 10));
    counter.SetClip({0, 0, 5, 5});
    counter.Draw(Square(1, 0, 0, 10));  // a quarter inside the clip
    counter.SetClip({});
    counter.Draw(Square(1, 95, 195, 10));  // a quarter inside the window
    counter.EndFrame("");
    const DrawStats& s = counter.Frames().back();
    EXPECT_EQ(s.drawCalls, 3);
    EXPECT_EQ(s.textureSwitches, 0);
    EXPECT_DOUBLE_EQ(s.blendedPixels, 100 + 25 + 25);
}

TEST_F(CounterTest, SummaryGivesOverdrawAsAMultipleOfTheWindow) {
    for (int frame = 0; frame < 3; ++frame) {
        counter.BeginFrame(Color::Black());
        counter.Draw(Square(1, 0, 0, 100));
        counter.Draw(Square(1, 0, 100, 100));
        if (frame == 2) counter.Draw(Square(1, 0, 0, 100));
        counter.EndFrame("");
    }
    EXPECT_EQ(counter.Summary(10),
              "draw stats over the last 3 frames (median, p99, highest): draw calls 1, 1, 1; "
              "quads 2, 3, 3; texture switches 0, 0, 0; overdraw 1.00, 1.50, 1.50");
    EXPECT_EQ(DrawCounter(std::make_unique<RecordingVideo>(&drawn), window).Summary(10),
              "draw stats: no frame was drawn");
}

TEST(ClippedArea, RotatedAndOutsideQuads) {
    const Rect window{0, 0, 10, 10};
    // A diamond with its corners on the window's edge midpoints: half the window.
    EXPECT_NEAR(ClippedArea({{{5, 0}, {10, 5}, {5, 10}, {0, 5}}}, window), 50, 1e-4);
    EXPECT_DOUBLE_EQ(ClippedArea({{{20, 20}, {30, 20}, {30, 30}, {20, 30}}}, window), 0);
    // Wound the other way round, the area is the same.
    EXPECT_DOUBLE_EQ(ClippedArea({{{0, 0}, {0, 4}, {4, 4}, {4, 0}}}, window), 16);
}

}  // namespace
}  // namespace engine
