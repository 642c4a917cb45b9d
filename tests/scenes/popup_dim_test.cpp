// The reward popups darken the whole screen behind them, edge to edge, and nothing of the screen
// is drawn over that dim: a boss reward, the welcome crystals (the rest reward's popup too) and
// the falling gift's offer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/enemy_holder.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/display.h"
#include "platform/video/geometry.h"
#include "progression/gotcha_popup.h"
#include "scenes/game_scene.h"
#include "services/ad_popup.h"

namespace pixling {
namespace {

// The screen rectangle an element covers (screen elements are placed unscaled).
engine::Rect ScreenRectOf(const engine::Object& element) {
    const engine::Rect local = engine::RectTransform::LocalRectOf(element);
    const engine::Affine m = element.GetTransform().WorldMatrix();
    const engine::Vec2 a = m.Apply({local.x, local.y});
    const engine::Vec2 b = m.Apply({local.XMax(), local.YMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The popup's dim image covers the whole screen, and the popup is the last element drawn on the
// screen canvas.
void ExpectDimsTheScreen(engine::Object& popup) {
    auto* dim = popup.GetComponent<engine::Image>();
    ASSERT_NE(dim, nullptr);
    EXPECT_GT(dim->color.a, 0.3f);
    const engine::Display& d = engine::Display::Current();
    const engine::Rect shown = ScreenRectOf(popup);
    EXPECT_LE(shown.x, 0);
    EXPECT_LE(shown.y, 0) << "the bottom of the screen is left bright";
    EXPECT_GE(shown.XMax(), float(d.Width()));
    EXPECT_GE(shown.YMax(), float(d.Height())) << "the top of the screen is left bright";
    engine::Object* canvas = popup.Parent();
    ASSERT_NE(canvas, nullptr);
    const engine::Object* last = nullptr;
    for (engine::Object* child : canvas->Children()) {
        if (child->ActiveSelf()) last = child;
    }
    EXPECT_EQ(last, &popup) << "'" << (last ? last->Name() : "") << "' is drawn over the dim";
}

TEST(PopupDimTest, ABossRewardDimsTheWholeScreen) {
    testing::ScratchSave save("dim-boss");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* holder = game.Find<EnemyHolder>();
    ASSERT_TRUE(holder && holder->hooks.showReward);
    // A boss reward waits a moment after the wave before it shows.
    holder->hooks.showReward({"Boss", 0, "Icon/diamond", "+5", "A crystal"});
    game.Seconds(3);
    auto* popup = game.Find<GotchaPopup>();
    ASSERT_NE(popup, nullptr);
    ExpectDimsTheScreen(popup->GetObject());
}

TEST(PopupDimTest, TheWelcomeCrystalsDimTheWholeScreen) {
    testing::ScratchSave save("dim-welcome", /*firstStart=*/true);
    testing::GameScene game(save);
    game.Seconds(1);
    GotchaPopup* popup = GotchaPopup::Showing(game.Scene());
    ASSERT_NE(popup, nullptr) << "the welcome grant shows its popup";
    ExpectDimsTheScreen(popup->GetObject());
}

TEST(PopupDimTest, TheGiftsOfferDimsTheWholeScreen) {
    testing::ScratchSave save("dim-gift");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* popup = game.Find<AdPopup>(true);
    ASSERT_NE(popup, nullptr);
    engine::Object* offer = &popup->GetObject();
    offer->SetActive(true);
    game.Frames(2);
    ExpectDimsTheScreen(*offer);
}

}  // namespace
}  // namespace pixling
