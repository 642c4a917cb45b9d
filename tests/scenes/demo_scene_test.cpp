/*
 * Builds the demo scene without a window and steps it at 60 frames a second, checking after 1 s
 * and 10 s that blobs come and go and that the patrol object moves.
 */
#include "scenes/dev/demo_scene.h"

#include <gtest/gtest.h>

namespace pixling {
namespace {

TEST(DemoSceneTest, BlobsComeAndGoWhileTheRestKeepsMoving) {
    engine::Content content{"/nonexistent"};
    engine::FixedClock clock;
    engine::Scene scene(content, clock);
    engine::Application app([](const char*) -> const char* { return nullptr; });
    BuildDemoScene(scene, app);
    engine::Object* patrol = scene.Find("Patrol");
    ASSERT_NE(patrol, nullptr);
    const engine::Vec2 start = patrol->GetTransform().LocalPosition();
    for (int i = 0; i < 60; ++i) scene.Frame(1.0f / 60);
    EXPECT_NE(scene.Find("Blob0"), nullptr);
    EXPECT_NE(patrol->GetTransform().LocalPosition(), start);
    for (int i = 0; i < 60 * 9; ++i) scene.Frame(1.0f / 60);
    // A blob lives 3.2 s and one drops every 2.5 s: never more than two at once.
    EXPECT_EQ(scene.Find("Blob0"), nullptr);
    // Blob0 was there at 1 s, so Blob3 drops between 7.5 s and 8.5 s and is still alive at 10 s.
    EXPECT_NE(scene.Find("Blob3"), nullptr);
    int blobs = 0;
    for (engine::Object* root : scene.Roots()) blobs += root->Name().starts_with("Blob");
    EXPECT_LE(blobs, 2);
}

}  // namespace
}  // namespace pixling
