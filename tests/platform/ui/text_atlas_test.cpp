#include "platform/ui/text_atlas.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/video/display.h"

namespace engine {
namespace {

class TextAtlasTest : public ::testing::Test {
protected:
    void SetUp() override { Display::Shutdown(); }  // a fresh display: a fresh atlas
    void TearDown() override { Display::Shutdown(); }
};

TEST_F(TextAtlasTest, NeighboursShareAPageAndFreedRoomIsReused) {
    TextAtlas& atlas = TextAtlas::Current();
    auto a = atlas.Allocate(140, 50);
    auto b = atlas.Allocate(140, 50);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->page, b->page);
    EXPECT_TRUE(a->Fits(140, 50));
    // Rooms never overlap.
    Rect ra{float(a->x), float(a->y), float(a->w), float(a->h)};
    Rect rb{float(b->x), float(b->y), float(b->w), float(b->h)};
    EXPECT_TRUE(Rect::Intersect(ra, rb).Empty());

    atlas.Release(*a);
    auto c = atlas.Allocate(130, 44);  // fits the freed room
    ASSERT_TRUE(c);
    EXPECT_EQ(c->x, a->x);
    EXPECT_EQ(c->y, a->y);
    auto tiny = atlas.Allocate(10, 10);  // too small for b's room, gets its own
    ASSERT_TRUE(tiny);
    EXPECT_FALSE(tiny->x == b->x && tiny->y == b->y);
}

TEST_F(TextAtlasTest, TooLargeTextsGetNoRoomAndFullPagesStartANewOne) {
    TextAtlas& atlas = TextAtlas::Current();
    EXPECT_FALSE(atlas.Allocate(TextAtlas::kPageSize + 1, 10));
    const int half = TextAtlas::kPageSize / 2 - TextAtlas::kGutter;  // with its gutter
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(atlas.Allocate(half, half));
    EXPECT_EQ(atlas.PageCount(), 1u);
    auto more = atlas.Allocate(half, half);
    ASSERT_TRUE(more);
    EXPECT_EQ(atlas.PageCount(), 2u);
}

TEST_F(TextAtlasTest, PagesStopAtTheirLimitAndAnEmptiedPageIsRoomAgain) {
    TextAtlas& atlas = TextAtlas::Current();
    const int half = TextAtlas::kPageSize / 2 - TextAtlas::kGutter;  // with its gutter
    std::vector<TextAtlas::Slot> slots;
    while (auto slot = atlas.Allocate(half, half)) slots.push_back(*slot);
    EXPECT_EQ(atlas.PageCount(), TextAtlas::kMaxPages);
    EXPECT_EQ(slots.size(), 4 * TextAtlas::kMaxPages);
    EXPECT_FALSE(atlas.Allocate(16, 8));  // full: the label takes a texture of its own
    // Giving back every room of the first page makes all of it usable, in any shape.
    for (int i = 0; i < 4; ++i) atlas.Release(slots[size_t(i)]);
    auto wide = atlas.Allocate(TextAtlas::kPageSize - TextAtlas::kGutter, 40);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->page, slots[0].page);
    EXPECT_EQ(atlas.PageCount(), TextAtlas::kMaxPages);
}

TEST_F(TextAtlasTest, ChurnOfChangingSizesStaysWithinThePages) {
    TextAtlas& atlas = TextAtlas::Current();
    std::vector<TextAtlas::Slot> live;
    uint32_t seed = 1;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < 20000; ++i) {
        if (live.size() > 300 || (!live.empty() && next() % 2)) {
            size_t at = next() % live.size();
            atlas.Release(live[at]);
            live[at] = live.back();
            live.pop_back();
        }
        auto slot = atlas.Allocate(20 + int(next() % 600), 10 + int(next() % 120));
        ASSERT_TRUE(slot) << i;
        live.push_back(*slot);
        ASSERT_LE(atlas.PageCount(), TextAtlas::kMaxPages);
    }
    EXPECT_EQ(atlas.LiveSlots(), int(live.size()));
}

TEST_F(TextAtlasTest, ANewDisplayStartsAnEmptyAtlas) {
    auto old = TextAtlas::Current().Allocate(100, 20);
    ASSERT_TRUE(old);
    Display::Shutdown();
    TextAtlas& atlas = TextAtlas::Current();
    EXPECT_EQ(atlas.PageCount(), 0u);
    atlas.Release(*old);  // ignored: it belongs to the closed display
    auto fresh = atlas.Allocate(100, 20);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh->page, old->page);
}

// Every room keeps a gutter to its neighbours, also for pictures whose size is already a whole
// number of the atlas's steps.
TEST_F(TextAtlasTest, RoomsKeepAGutterBesideAndBelowThePicture) {
    TextAtlas& atlas = TextAtlas::Current();
    for (auto [width, height] : {std::pair{144, 48}, std::pair{10, 10}, std::pair{15, 7}}) {
        auto a = atlas.Allocate(width, height);
        auto b = atlas.Allocate(width, height);
        ASSERT_TRUE(a && b);
        EXPECT_GE(a->w - width, TextAtlas::kGutter);
        EXPECT_GE(a->h - height, TextAtlas::kGutter);
        EXPECT_TRUE(a->Fits(width, height));
        EXPECT_FALSE(a->Fits(a->w, height)) << "a picture filling the room would leave no gutter";
        if (a->y == b->y) {
            EXPECT_GE(b->x - (a->x + width), TextAtlas::kGutter);
        }
    }
}

}  // namespace
}  // namespace engine
