// Quads are grouped by texture only where no quad in between overlaps them, so the picture
// does not change.
#include "platform/video/quad_batcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_video.h"

namespace engine {
namespace {

DrawQuad Square(TextureId texture, float x, float y, float side = 10) {
    DrawQuad q;
    q.texture = texture;
    q.corners = {{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}};
    return q;
}

// The textures in the order sent; a silhouette is its texture's number and "s".
std::vector<std::string> Sent(const std::vector<DrawQuad>& quads) {
    std::vector<RecordingVideo::Drawn> drawn;
    RecordingVideo video(&drawn);
    QuadBatcher batcher;
    for (const DrawQuad& q : quads) batcher.Add(q, {}, false);
    batcher.Flush(video);
    std::vector<std::string> textures;
    for (const auto& d : drawn) {
        textures.push_back(std::to_string(d.quad.texture) + (d.quad.silhouette ? "s" : ""));
    }
    return textures;
}

TEST(QuadBatcherTest, QuadsApartJoinTheirTexturesGroupAndOverlappingOnesKeepTheirOrder) {
    // A row of buttons: plate (1) and its text (2) side by side, each pair apart from the next.
    EXPECT_EQ(Sent({Square(1, 0, 0), Square(2, 0, 0), Square(1, 100, 0), Square(2, 100, 0)}),
              (std::vector<std::string>{"1", "1", "2", "2"}));
    // A lock (1) drawn over a text (2) over a plate (1) stays over the text.
    EXPECT_EQ(Sent({Square(1, 0, 0), Square(2, 0, 0), Square(1, 2, 2, 4)}),
              (std::vector<std::string>{"1", "2", "1"}));
    // Quads that only touch may share a row of pixels after rounding: kept in order too.
    EXPECT_EQ(Sent({Square(1, 0, 0), Square(2, 10, 0), Square(1, 20.5f, 0)}),
              (std::vector<std::string>{"1", "2", "1"}));
    // Silhouettes of a texture are drawn from another texture than the texture itself.
    DrawQuad shadow = Square(1, 100, 0);
    shadow.silhouette = true;
    EXPECT_EQ(Sent({Square(1, 0, 0), shadow, Square(1, 200, 0)}),
              (std::vector<std::string>{"1", "1", "1s"}));
}

TEST(QuadBatcherTest, AFlushSendsEverythingOnceAndStartsEmpty) {
    std::vector<RecordingVideo::Drawn> drawn;
    RecordingVideo video(&drawn);
    QuadBatcher batcher;
    batcher.Add(Square(1, 0, 0), {}, false);
    batcher.Add(Square(2, 50, 0), {}, false);
    batcher.Flush(video);
    EXPECT_EQ(drawn.size(), 2u);
    batcher.Flush(video);
    EXPECT_EQ(drawn.size(), 2u);
}

// An opaque flat quad takes away what it hides of the quads before it, and nothing of those after
// it or of what shows around it; the part left shows the same texture pixels as before.
TEST(QuadBatcherTest, OpaqueFlatQuadsHideWhatIsUnderThem) {
    std::vector<RecordingVideo::Drawn> drawn;
    RecordingVideo video(&drawn);
    QuadBatcher batcher;
    DrawQuad field = Square(1, 0, 0, 100);  // 100 pixels showing 10 texture pixels
    field.source = {20, 30, 10, 10};
    DrawQuad under = Square(2, 10, 10, 20);  // wholly under the page
    DrawQuad page = Square(kNoTexture, 0, 0, 100);
    page.corners = {{{0, 0}, {100, 0}, {100, 40}, {0, 40}}};  // the bottom 40 pixels
    DrawQuad over = Square(2, 10, 10, 20);                    // on the page
    batcher.Add(field, {}, false);
    batcher.Add(under, {}, false);
    batcher.Add(page, {}, true);
    batcher.Add(over, {}, false);
    batcher.Flush(video);
    ASSERT_EQ(drawn.size(), 3u);
    // The field keeps its top 60 pixels: the top 6 rows of its source.
    EXPECT_EQ(drawn[0].quad.texture, 1u);
    EXPECT_FLOAT_EQ(drawn[0].quad.corners.p[0].y, 40);
    EXPECT_FLOAT_EQ(drawn[0].quad.corners.p[2].y, 100);
    EXPECT_EQ(drawn[0].quad.source, (Rect{20, 30, 10, 6}));
    EXPECT_EQ(drawn[1].quad.texture, kNoTexture);
    EXPECT_EQ(drawn[2].quad.texture, 2u);

    // A translucent page hides nothing; a mirrored quad cut at its left keeps its right columns
    // of source (it shows them at its left).
    DrawQuad mirrored = Square(1, 0, 0, 100);
    mirrored.source = {0, 0, 10, 10};
    mirrored.flipX = true;
    DrawQuad side = Square(kNoTexture, 0, 0, 100);
    side.corners = {{{0, 0}, {30, 0}, {30, 100}, {0, 100}}};
    DrawQuad haze = Square(kNoTexture, 0, 0, 100);
    batcher.Add(mirrored, {}, false);
    batcher.Add(haze, {}, false);
    batcher.Add(side, {}, true);
    batcher.Flush(video);
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_FLOAT_EQ(drawn[3].quad.corners.p[0].x, 30);
    EXPECT_EQ(drawn[3].quad.source, (Rect{0, 0, 7, 10}));
    EXPECT_FLOAT_EQ(drawn[4].quad.corners.p[0].x, 30) << "the haze under the side is cut too";
}

// Quads of one look under one clip share a call; a clip is set for each group that needs one,
// and a quad clipped away is not sent.
TEST(QuadBatcherTest, GroupsKeepTheirClipsAndClippedAwayQuadsAreNotSent) {
    std::vector<RecordingVideo::Drawn> drawn;
    RecordingVideo video(&drawn);
    QuadBatcher batcher;
    const Rect list{0, 0, 50, 50};
    batcher.Add(Square(1, 0, 0), list, false);
    batcher.Add(Square(1, 100, 100), {}, false);
    batcher.Add(Square(1, 20, 0), list, false);
    batcher.Add(Square(1, 300, 300), {-10, -10, 1, 1}, false);
    batcher.Flush(video);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].clip, list);
    EXPECT_EQ(drawn[1].clip, list);
    EXPECT_TRUE(drawn[2].clip.Empty());
}

}  // namespace
}  // namespace engine
