/*
 * Checks the round trip of a trigger report: the emitter gathers the particles inside a volume,
 * hands them to the catcher's handler, and takes back the edited positions and velocities. Each
 * test emits at chosen points around one circular trigger, steps the scene and compares the
 * particles or the number of reports. The tests also switch the volume off, destroy it, or clear
 * the emitter halfway through a report.
 */
#include <gtest/gtest.h>

#include "particle_fixture.h"

namespace engine::testing {
namespace {

class TriggerTest : public ParticleTest {
protected:
    void SetUp() override {
        emitter = Emitter();
        emitter->settings.collision = false;
        // Puts particles exactly at the point given to Emit, so inside and outside follow from x
        // alone: the circle spans x from 1 to 3.
        emitter->settings.shapeRadius = 0;
        catcher = emitter->GetObject().AddComponent<Catcher>();
        scene.Build([&] {
            magnet = scene.CreateObject("magnet");
            magnet->GetTransform().SetPosition({2, 0});
            auto* circle = magnet->AddComponent<CircleCollider>(1.0f);
            circle->SetTrigger(true);
            emitter->AddTriggerVolume(*circle);
        });
    }

    ParticleEmitter* emitter = nullptr;
    Catcher* catcher = nullptr;
    Object* magnet = nullptr;
};

// The magnet pull: the handler moves the particles inside toward the volume's
// centre and slows them; the emitter keeps what the handler wrote.
TEST_F(TriggerTest, EditsOfTheParticlesInsideAreWrittenBack) {
    emitter->Emit(1, {2.5f, 0});  // inside
    emitter->Emit(1, {1.2f, 0});  // inside
    emitter->Emit(1, {5, 0});     // outside
    size_t seen = 0;
    catcher->onTrigger = [&](ParticleTriggerReport& r) {
        seen = r.Count();
        Vec2 target = r.Emitter().TriggerVolume(0)->GetTransform().Position();
        for (size_t i = 0; i < r.Count(); ++i) {
            r.Velocity(i) = {0, 3};
            // Halfway to the centre at x = 2: 2.5 becomes 2.25 and 1.2 becomes 1.6.
            r.Position(i) = Vec2::Lerp(r.Position(i), target, 0.5f);
        }
    };
    Steps(1);
    EXPECT_EQ(seen, 2u);
    std::vector<Vec2> positions;
    for (size_t i = 0; i < emitter->AliveCount(); ++i) positions.push_back(emitter->PositionOf(i));
    EXPECT_NEAR(positions[0].x, 2.25f, 1e-5f);
    EXPECT_NEAR(positions[1].x, 1.6f, 1e-5f);
    EXPECT_FLOAT_EQ(positions[2].x, 5);
    EXPECT_FLOAT_EQ(emitter->VelocityOf(0).y, 3);
    EXPECT_FLOAT_EQ(emitter->VelocityOf(2).y, 0);
    // The velocity written back carries on in the next step.
    catcher->onTrigger = nullptr;
    Steps(1);
    // One step of movement, not two, because the velocity was written after the first step had
    // already moved the particles. With the handler still set, the second step would also halve
    // this y toward the centre.
    EXPECT_NEAR(emitter->PositionOf(0).y, 3 * kStep, 1e-5f);
}

TEST_F(TriggerTest, NoReportWithoutParticlesInsideOrWithTheVolumeOff) {
    emitter->Emit(3, {6, 0});
    Steps(2);
    EXPECT_EQ(catcher->triggerReports, 0);
    emitter->Emit(3, {2, 0});
    magnet->GetComponent<CircleCollider>()->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(catcher->triggerReports, 0);
    magnet->GetComponent<CircleCollider>()->SetEnabled(true);
    // The particles emitted at the centre are still there, so enabling the volume is enough. One
    // report covers all three, hence two reports for two steps.
    Steps(2);
    EXPECT_EQ(catcher->triggerReports, 2);  // once per frame
}

TEST_F(TriggerTest, DestroyedVolumeIsForgottenSafely) {
    emitter->Emit(3, {2, 0});
    scene.Destroy(magnet);
    Steps(3);
    EXPECT_EQ(catcher->triggerReports, 0);
    EXPECT_EQ(emitter->TriggerVolume(0), nullptr);
}

// A handler that clears the emitter leaves nothing stale to write back.
TEST_F(TriggerTest, ClearingInsideTheHandlerDropsTheWriteBack) {
    emitter->Emit(2, {2, 0});
    catcher->onTrigger = [&](ParticleTriggerReport& r) {
        r.Emitter().Clear();
        r.Emitter().Emit(1, {7, 7});
        // Index 0 now belongs to the new particle in the emitter. If this edit were still copied
        // back, that particle would end at x = 0 instead of 7.
        r.Position(0) = {0, 0};
    };
    Steps(1);
    ASSERT_EQ(emitter->AliveCount(), 1u);
    EXPECT_FLOAT_EQ(emitter->PositionOf(0).x, 7);
}

}  // namespace
}  // namespace engine::testing
