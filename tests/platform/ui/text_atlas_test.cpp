#include "platform/ui/text_atlas.h"

#include <gtest/gtest.h>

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
    const int half = TextAtlas::kPageSize / 2;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(atlas.Allocate(half, half));
    EXPECT_EQ(atlas.PageCount(), 1u);
    auto more = atlas.Allocate(half, half);
    ASSERT_TRUE(more);
    EXPECT_EQ(atlas.PageCount(), 2u);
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

}  // namespace
}  // namespace engine
