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
    for (const DrawQuad& q : quads) batcher.Add(q);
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
    batcher.Add(Square(1, 0, 0));
    batcher.Add(Square(2, 50, 0));
    batcher.Flush(video);
    EXPECT_EQ(drawn.size(), 2u);
    batcher.Flush(video);
    EXPECT_EQ(drawn.size(), 2u);
}

}  // namespace
}  // namespace engine
