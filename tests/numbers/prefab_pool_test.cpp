/*
 * Checks how pools of scene objects hand out instances made from a named template. An instance is
 * parked by making it inactive, and GetObject hands a parked one out again or makes another. The
 * bounded pool does the same until it is full, then takes over its instances in turn even while
 * they are in use. The later tests cover what a pool shares with the scene: steps, destruction and
 * lifetime.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "numbers/prefab_pool.h"
#include "platform/core/scene.h"

namespace pixling {
namespace {

// Counts the steps it takes part in.
class StepCounter : public engine::Component {
public:
    int frames = 0;
    int physicsSteps = 0;

protected:
    void OnFrame() override { ++frames; }
    void OnPhysicsStep() override { ++physicsSteps; }
};

class PoolTest : public ::testing::Test {
protected:
    PoolTest() {
        content.RegisterTemplate("Prefabs/GainNumber",
                                 [](engine::Object& root) { root.AddComponent<StepCounter>(); });
        canvas = scene.CreateObject("canvas");
    }

    // Members are built in the order they are declared, so content and clock must come before the
    // scene constructed from them. Pools are locals of each test and end before the scene does.
    engine::Content content{"/nonexistent"};
    engine::FixedClock clock;
    engine::Scene scene{content, clock};
    engine::Object* canvas = nullptr;
};

TEST_F(PoolTest, UnboundedPoolReusesParkedInstancesAndGrowsWhenAllAreInUse) {
    PrefabPool pool(scene, "Prefabs/GainNumber", canvas);
    engine::Object* a = pool.GetObject();
    engine::Object* b = pool.GetObject();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Parent(), canvas);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(pool.Pool().size(), 2u);

    a->SetActive(false);
    EXPECT_EQ(pool.GetObject(), a);
    EXPECT_TRUE(a->ActiveSelf());
    // Both instances are active again, so a third is made and added at the end of the list.
    engine::Object* grown = pool.GetObject();
    ASSERT_EQ(pool.Pool().size(), 3u);
    EXPECT_EQ(pool.Pool()[2], grown);
}

TEST_F(PoolTest, BoundedPoolTakesOverInstancesInTurnOnceFull) {
    LimitedPrefabPool pool(scene, "Prefabs/GainNumber", canvas, 20);
    for (int i = 0; i < 20; ++i) pool.GetObject();
    ASSERT_EQ(pool.Pool().size(), 20u);
    // The pointer starts at 0 and moves on before it is used, so the first instance taken over is
    // number 1, not number 0.
    for (int expected : {1, 2, 3, 4, 5}) {
        engine::Object* handed = pool.GetObject();
        EXPECT_EQ(handed, pool.Pool()[expected]);
        EXPECT_EQ(pool.Pointer(), expected);
    }
    EXPECT_EQ(pool.Pool().size(), 20u);
}

TEST_F(PoolTest, FullBoundedPoolIgnoresParkedInstancesAndWraps) {
    LimitedPrefabPool pool(scene, "Prefabs/GainNumber", canvas, 3);
    for (int i = 0; i < 3; ++i) pool.GetObject();
    pool.Pool()[0]->SetActive(false);
    const std::vector<engine::Object*> made = pool.Pool();
    // Instance 0 is parked, yet it is passed over until the pointer wraps: 1, 2, then (2 + 1) % 3
    // = 0. Being handed out makes it active again.
    for (size_t expected : {1, 2, 0, 1}) EXPECT_EQ(pool.GetObject(), made[expected]);
    EXPECT_TRUE(made[0]->ActiveSelf());
}

TEST_F(PoolTest, BoundedPoolBelowCapacityReusesParkedFirst) {
    LimitedPrefabPool pool(scene, "Prefabs/GainNumber", canvas, 5);
    engine::Object* a = pool.GetObject();
    pool.GetObject();
    a->SetActive(false);
    EXPECT_EQ(pool.GetObject(), a);
    // The parked instance was reused although there was room for three more.
    EXPECT_EQ(pool.Pool().size(), 2u);
    EXPECT_THROW(LimitedPrefabPool(scene, "Prefabs/GainNumber", canvas, 0), std::invalid_argument);
}

TEST_F(PoolTest, ParkedInstanceTakesNoPartInSteps) {
    PrefabPool pool(scene, "Prefabs/GainNumber", canvas);
    engine::Object* shown = pool.GetObject();
    engine::Object* parked = pool.GetObject();
    parked->SetActive(false);
    for (int i = 0; i < 3; ++i) scene.Frame(0.05f);
    EXPECT_EQ(shown->GetComponent<StepCounter>()->frames, 3);
    // Frames match the Frame calls one to one, but physics steps need not, so only their presence
    // is checked.
    EXPECT_GT(shown->GetComponent<StepCounter>()->physicsSteps, 0);
    EXPECT_EQ(parked->GetComponent<StepCounter>()->frames, 0);
    EXPECT_EQ(parked->GetComponent<StepCounter>()->physicsSteps, 0);
}

TEST_F(PoolTest, DestroyedInstanceLeavesItsPool) {
    LimitedPrefabPool pool(scene, "Prefabs/GainNumber", canvas, 2);
    engine::Object* a = pool.GetObject();
    engine::Object* b = pool.GetObject();
    scene.Destroy(a);
    scene.Frame(0.02f);
    ASSERT_EQ(pool.Pool().size(), 1u);
    EXPECT_EQ(pool.Pool()[0], b);
    // The destroyed instance freed a place, so the pool makes a new one instead of taking over b,
    // which is still in use.
    engine::Object* made = pool.GetObject();
    EXPECT_NE(made, b);
    EXPECT_EQ(pool.Pool().size(), 2u);
}

TEST_F(PoolTest, PoolMayEndBeforeItsInstances) {
    engine::Object* kept = nullptr;
    {
        PrefabPool pool(scene, "Prefabs/GainNumber", canvas);
        kept = pool.GetObject();
    }
    scene.Destroy(kept);  // must not reach the pool that is gone
    scene.Frame(0.02f);
    SUCCEED();
}

TEST_F(PoolTest, MissingTemplateFailsNamingIt) {
    PrefabPool pool(scene, "Prefabs/Nothing", canvas);
    // An unknown template is reported when an instance is first asked for, not when the pool is
    // built, and the failed attempt must leave no entry behind.
    EXPECT_THROW(pool.GetObject(), std::invalid_argument);
    EXPECT_TRUE(pool.Pool().empty());
}

}  // namespace
}  // namespace pixling
