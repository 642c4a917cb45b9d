#include <gtest/gtest.h>

#include "economy/particle_controller.h"
#include "platform/app/application.h"
#include "platform/core/scene.h"
#include "scenes/main_scene.h"

namespace pixling {
namespace {

// The whole field runs headless: the rain falls, the stand-in collects it, and at the highest
// rate the first form's requirement is met within a quarter of a minute.
TEST(MainSceneTest, RainIsCollectedAndTheCreatureEvolves) {
    engine::Content content;
    engine::FixedClock clock;
    engine::Application app;
    engine::Scene scene(content, clock);
    BuildRainScene(scene, app);
    for (int i = 0; i < 60 * 15; ++i) scene.Frame(1.0f / 60);
    ParticleController* pc = ParticleController::instance;
    ASSERT_NE(pc, nullptr);
    EXPECT_GE(pc->CData->Id(), 1);
    EXPECT_GT(pc->Pixel->Value(), BigInteger(0));
    EXPECT_EQ(pc->CData->VisualId(), pc->CData->Id());
}

}  // namespace
}  // namespace pixling
