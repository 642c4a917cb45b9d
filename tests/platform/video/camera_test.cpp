#include "platform/video/camera.h"

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/video/display.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Display::Shutdown();  // the null display: 720 x 1280
        scene.Build([&] {
            Object* o = scene.CreateObject("Main Camera");
            o->SetTag(Camera::kMainTag);
            o->GetTransform().SetPosition({1, 2});
            camera = o->AddComponent<Camera>();
            camera->orthographicSize = 5;
        });
    }
    Content content{"/nonexistent"};
    FixedClock clock;
    Scene scene{content, clock};
    Camera* camera = nullptr;
};

TEST_F(CameraTest, FullScreenViewportSpansTheScreen) {
    EXPECT_EQ(Camera::Main(scene), camera);
    Vec2 bottom = camera->ScreenToWorld({360, 0});
    Vec2 top = camera->ScreenToWorld({360, 1280});
    EXPECT_NEAR(bottom.y, 2 - 5, 1e-4);
    EXPECT_NEAR(top.y, 2 + 5, 1e-4);
    // Width follows the aspect: 5 x 720 / 1280 on each side.
    EXPECT_NEAR(camera->ScreenToWorld({720, 640}).x, 1 + 5 * 720.0f / 1280, 1e-4);
    EXPECT_NEAR(camera->ScreenToWorld({0, 640}).x, 1 - 5 * 720.0f / 1280, 1e-4);
}

TEST_F(CameraTest, LetterBoxedViewportMapsItsOwnBandOfTheScreen) {
    camera->viewport = {0, 0.1f, 1, 0.8f};
    // The viewport's bottom and top edges are the view's edges.
    EXPECT_NEAR(camera->ScreenToWorld({360, 128}).y, -3, 1e-4);
    EXPECT_NEAR(camera->ScreenToWorld({360, 1152}).y, 7, 1e-4);
    // The band is 1024 pixels tall: 10 units, so 102.4 pixels a unit across too.
    EXPECT_NEAR(camera->ScreenToWorld({720, 640}).x, 1 + 360 / 102.4f, 1e-4);
    // Points outside the band still convert, beyond the view's edges.
    EXPECT_LT(camera->ScreenToWorld({360, 0}).y, -3);
    for (Vec2 world : {Vec2{1, 2}, Vec2{-2.5f, 6}, Vec2{3, -3}}) {
        Vec2 back = camera->ScreenToWorld(camera->WorldToScreen(world));
        EXPECT_NEAR(back.x, world.x, 1e-4);
        EXPECT_NEAR(back.y, world.y, 1e-4);
    }
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
    Camera* other = nullptr;
    scene.Build([&] { other = scene.CreateObject("Other")->AddComponent<Camera>(); });
    EXPECT_EQ(Camera::Main(scene), camera);
    camera->GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), other);
}

}  // namespace
}  // namespace engine
