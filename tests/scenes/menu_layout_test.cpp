// The menu tabs down the left edge and an open list page (the shop's or a menu's) share the
// screen without covering each other: neither hides the last tab nor the page's first row.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "scenes/shop_helpers.h"

namespace pixling {
namespace {

// Bottom and top of an element in screen pixels (elements are placed unscaled).
struct Span {
    float bottom, top;
};
Span VerticalSpan(const engine::Object& element) {
    const float centre = testing::ScreenPointOf(element).y;
    const float half = engine::RectTransform::LocalRectOf(element).h / 2;
    return {centre - half, centre + half};
}

TEST(MenuLayoutTest, TheMenuTabsEndAboveTheListPages) {
    testing::ScratchSave save("menu-layout");
    testing::GameScene game(save);
    game.Frames(2);
    engine::Object* menu = testing::FindAny(game.Scene(), "Menu");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Children().size(), 6u);
    float lowestTab = 1e9f;
    for (engine::Object* tab : menu->Children()) {
        lowestTab = std::min(lowestTab, VerticalSpan(*tab).bottom);
    }
    for (const char* page : {"RelicPage", "PowerPage", "CollectionPage", "AchievementPage"}) {
        SCOPED_TRACE(page);
        engine::Object* o = testing::FindAny(game.Scene(), page);
        ASSERT_NE(o, nullptr);
        EXPECT_LE(VerticalSpan(*o).top, lowestTab) << "the page runs under the menu tabs";
    }
}

}  // namespace
}  // namespace pixling
