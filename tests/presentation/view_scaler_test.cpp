/*
 * Builds a small scene on a null display and checks where ViewScaler puts the corners of the field
 * and its four edge markers. UseScreen installs a display of the wanted pixel size, then
 * BuildField makes the camera and the scaler and runs one frame, after which the tests read the
 * results. The corner test works in world units, the marker test projects back to screen pixels,
 * and the last test leaves the camera out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "presentation/presentation_fixture.h"
#include "presentation/view_scaler.h"

namespace pixling {
namespace {

using testing::TestScene;

// Both pointers lead into the scene of the TestScene given to BuildField, so a Field must not be
// used after that TestScene is gone.
struct Field {
    ViewScaler* scaler = nullptr;
    engine::Camera* camera = nullptr;
};

// A camera at (cx, cy) showing `size` units above and below its centre.
Field BuildField(TestScene& t, engine::Rect viewport, float size, engine::Vec2 centre) {
    Field f;
    t.scene.Build([&] {
        engine::Object* eye = t.scene.CreateObject("Main Camera");
        // Makes this the scene's main camera. Without one the scaler logs "no main camera" and
        // leaves its corners at zero, as the last test shows.
        eye->SetTag(engine::Camera::kMainTag);
        eye->GetTransform().SetPosition(centre);
        f.camera = eye->AddComponent<engine::Camera>();
        f.camera->viewport = viewport;
        f.camera->orthographicSize = size;
        engine::Object* field = t.scene.CreateObject("Field");
        f.scaler = field->AddComponent<ViewScaler>();
        f.scaler->Top = t.scene.CreateObject("Top", field);
        f.scaler->Bottom = t.scene.CreateObject("Bottom", field);
        f.scaler->Left = t.scene.CreateObject("Left", field);
        f.scaler->Right = t.scene.CreateObject("Right", field);
    });
    t.scene.Frame(1.0f / 60);
    return f;
}

class ViewScalerTest : public ::testing::Test {
protected:
    void UseScreen(int width, int height) {
        engine::WindowOptions options;
        options.logicalWidth = width;
        options.logicalHeight = height;
        engine::Display::Install(engine::MakeNullVideo(options), options);
    }
    // Runs after the test body, so the TestScene local to the body is destroyed while the display
    // is still installed.
    ~ViewScalerTest() override { engine::Display::Shutdown(); }
};

TEST_F(ViewScalerTest, CornersFollowTheViewportVerticallyAndTheScreenHorizontally) {
    // Half the field's height is `size`, and half its width is size * width / (height * viewport
    // height). Letter-boxed, that is 5 * 720 / (1280 * 0.8) = 3.515625. The camera's centre is
    // added to both corners: for the moved camera the left is 3 - 2.8125 = 0.1875 and the bottom
    // -2 - 5 = -7.
    struct Case {
        const char* what;
        int width, height;
        engine::Rect viewport;
        float size;
        engine::Vec2 centre;
        engine::Vec2 leftBottom, rightTop;
    };
    // 720 x 1280 with 5 units above and below: 1/128 units per pixel on a full viewport.
    const std::vector<Case> cases = {
        {"full screen", 720, 1280, {0, 0, 1, 1}, 5, {0, 0}, {-2.8125f, -5}, {2.8125f, 5}},
        // Letter-boxed: the camera shows 10 units in 1024 pixels; the field is
        // as tall as the viewport but as wide as the whole screen.
        {"letter-boxed",
         720,
         1280,
         {0, 0.1f, 1, 0.8f},
         5,
         {0, 0},
         {-3.515625f, -5},
         {3.515625f, 5}},
        {"moved camera", 720, 1280, {0, 0, 1, 1}, 5, {3, -2}, {0.1875f, -7}, {5.8125f, 3}},
        // An odd-sized screen: its centre falls between pixels.
        {"odd size", 721, 1281, {0, 0, 1, 1}, 5, {0, 0}, {-2.8142078f, -5}, {2.8142078f, 5}},
    };
    for (const Case& c : cases) {
        UseScreen(c.width, c.height);
        TestScene t;
        Field f = BuildField(t, c.viewport, c.size, c.centre);
        EXPECT_NEAR(f.scaler->LeftBottom.x, c.leftBottom.x, 1e-4) << c.what;
        EXPECT_NEAR(f.scaler->LeftBottom.y, c.leftBottom.y, 1e-4) << c.what;
        EXPECT_NEAR(f.scaler->RightTop.x, c.rightTop.x, 1e-4) << c.what;
        EXPECT_NEAR(f.scaler->RightTop.y, c.rightTop.y, 1e-4) << c.what;
    }
}

TEST_F(ViewScalerTest, MarkersSitOnTheEdgeMidpoints) {
    UseScreen(720, 1280);
    TestScene t;
    Field f = BuildField(t, {0, 0.1f, 1, 0.8f}, 5, {0, 0});
    // Bottom and top at one and nine tenths of the screen height, in screen pixels.
    const engine::Vec2 top = f.camera->WorldToScreen(f.scaler->Top->GetTransform().Position());
    // Screen y counts upwards here: the bottom marker is expected at 0.1 * 1280 = 128 and the top
    // one at 0.9 * 1280 = 1152.
    const engine::Vec2 bottom =
        f.camera->WorldToScreen(f.scaler->Bottom->GetTransform().Position());
    EXPECT_NEAR(top.x, 360, 1e-3);
    EXPECT_NEAR(top.y, 1152, 1e-3);
    EXPECT_NEAR(bottom.x, 360, 1e-3);
    EXPECT_NEAR(bottom.y, 128, 1e-3);
    const engine::Vec2 left = f.camera->WorldToScreen(f.scaler->Left->GetTransform().Position());
    const engine::Vec2 right = f.camera->WorldToScreen(f.scaler->Right->GetTransform().Position());
    EXPECT_NEAR(left.x, 0, 1e-3);
    EXPECT_NEAR(left.y, 640, 1e-3);
    EXPECT_NEAR(right.x, 720, 1e-3);
    EXPECT_NEAR(right.y, 640, 1e-3);
}

TEST_F(ViewScalerTest, WithoutACameraTheCornersStayAtTheOriginAndItSaysWhy) {
    UseScreen(720, 1280);
    TestScene t;
    ViewScaler* scaler = nullptr;
    // Capture starts before the scene is built, so the message is caught whether it comes during
    // Build or in the first frame.
    engine::Log::Capture(true);
    t.scene.Build([&] { scaler = t.scene.CreateObject("Field")->AddComponent<ViewScaler>(); });
    t.scene.Frame(1.0f / 60);
    const std::string log = engine::Log::Captured();
    engine::Log::Capture(false);
    EXPECT_NE(log.find("no main camera"), std::string::npos);
    EXPECT_EQ(scaler->LeftBottom.x, 0);
    EXPECT_EQ(scaler->RightTop.y, 0);
}

}  // namespace
}  // namespace pixling
