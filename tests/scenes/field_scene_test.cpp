// The field keeps the creature in view: its walls stand at the edges of what the camera shows,
// the top one below the counters bar, the bottom one above the buttons, and the body box is what
// the picture draws.

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/character_controller.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

// Hard shots in every direction, over and over: on every frame the body box lies inside the
// visible field, below the counters bar and above the button row.
TEST(FieldSceneTest, HardShotsNeverTakeTheBodyOutOfView) {
    testing::ScratchSave save("field");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* character = game.Find<CharacterController>();
    ASSERT_NE(character, nullptr);
    engine::Camera* camera = engine::Camera::Main(game.Scene());
    engine::Object* bar = game.Scene().Find("TopBar");
    ASSERT_NE(bar, nullptr);
    const float barBottom =
        bar->GetTransform().Position().y - engine::RectTransform::LocalRectOf(*bar).h / 2;
    engine::Object* button = game.Scene().Find("StartBattle");
    ASSERT_NE(button, nullptr);
    const float buttonTop =
        button->GetTransform().Position().y + engine::RectTransform::LocalRectOf(*button).h / 2;
    const engine::Vec2 lowLeft = camera->ScreenToWorld({0, buttonTop});
    const engine::Vec2 highRight = camera->ScreenToWorld({720, barBottom});
    constexpr float kSlack = 0.05f;  // a fast body may sink this far into a wall for a step

    const engine::Vec2 centre{360, 640};
    const engine::Vec2 pulls[] = {{300, 0},     {-300, 0},   {0, 300},    {0, -300},   {300, 300},
                                  {-300, -300}, {300, -300}, {-300, 300}, {120, -300}, {-80, 300}};
    float worst = 0;
    for (int round = 0; round < 3; ++round) {
        for (engine::Vec2 pull : pulls) {
            game.Drag(centre, centre + pull);
            for (int frame = 0; frame < 90; ++frame) {
                game.Frames(1);
                engine::BoxCollider* box = character->col;
                const engine::Transform& t = box->GetTransform();
                const float scale = t.LossyScale().x;
                const engine::Vec2 c = t.TransformPoint(box->Offset());
                const engine::Vec2 h = box->Size() * (scale / 2);
                worst = std::max({worst, lowLeft.x - (c.x - h.x), (c.x + h.x) - highRight.x,
                                  lowLeft.y - (c.y - h.y), (c.y + h.y) - highRight.y});
            }
        }
    }
    EXPECT_LT(worst, kSlack) << "the body left the visible field by " << worst;
}

}  // namespace
}  // namespace pixling
