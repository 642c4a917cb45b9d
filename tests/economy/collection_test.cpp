// Collection of particles by the character, the magnet pull and the gain texts.

#include <gtest/gtest.h>

#include <set>

#include "economy/gain_text.h"
#include "economy_fixture.h"
#include "platform/ui/label.h"
#include "presentation/sound_gap.h"

namespace pixling::testing {
namespace {

// Adds a coin emitter to the shared economy and feeds hit reports straight to the handlers, so
// results depend on the report and not on simulated particles.
class CollectionTest : public EconomyTest {
protected:
    ParticleEventHandler* coinHandler = nullptr;

    // Start comes first because it creates the scene and the pc that the coin emitter is attached
    // to. The extra frame lets the new components run once before a test uses them.
    void StartWithCoins() {
        Start();
        scene->Build([&] {
            engine::Object* o = scene->CreateObject("CoinBurst");
            pc->coinPS = o->AddComponent<engine::ParticleEmitter>();
            coinHandler = o->AddComponent<ParticleEventHandler>();
            coinHandler->IsWhite = true;
            coinHandler->Pixel = &coins;
            coinHandler->ValuePerCoin = &valuePerCoin;
        });
        Frames(1);
    }

    // Calls the handler directly, so the counter and the gain text can be read right after it
    // without running a frame. Without `other` the hit lands on the character's body, which is
    // null after Start(false).
    void Hit(ParticleEventHandler& handler, int count, engine::Object* other = nullptr) {
        engine::ParticleHitReport report;
        report.emitter = handler.Emitter();
        report.other = other ? other : body;
        report.count = count;
        handler.OnParticleHit(report);
    }

    // Collecting bodies of their own: a hit on each takes a gain text (hits on one body while
    // its text shows start that text again).
    std::vector<engine::Object*> Bodies(int count) {
        std::vector<engine::Object*> bodies;
        scene->Build([&] {
            for (int i = 0; i < count; ++i) {
                bodies.push_back(scene->CreateObject("Body" + std::to_string(i)));
                // The layer is needed: an object left on its initial layer is ignored, as the wall
                // in OnlyTheCollectingLayersCount shows.
                bodies.back()->SetLayer(ParticleEventHandler::kSecondBodyLayer);
            }
        });
        return bodies;
    }

    // Needs an earlier hit on a collecting body: effectTextPointer is null until then and is
    // dereferenced here.
    std::string LastGainText(const ParticleEventHandler& handler) const {
        return handler.effectTextPointer->GetComponent<GainText>()->tmp->Text();
    }
};

// Rain: base 5 x 2 for the skill x size 3 = 30. Coins: 3 x 2 = 6, with no size set. Without the
// skill they fall back to 15 and 3.
TEST_F(CollectionTest, ValueOfAParticleTakesTheDoubleSkillAndTheSizeMultiplier) {
    Row(AbilityType::ValuePerPixel).SetBasevalue("5");
    SkillRow(AbilityType::TwiceValue).SetIson(true);
    StartWithCoins();
    rainHandler->sizeMult = 3;
    // Recomputed by hand, since sizeMult was changed after the handler had started.
    rainHandler->UpdateToAdd();
    EXPECT_EQ(rainHandler->ToAdd(), BigInteger(30));
    EXPECT_EQ(rainHandler->keptPlusValue, "+30");
    EXPECT_EQ(coinHandler->ToAdd(), BigInteger(6));
    // The skill ending reaches every handler through the controller.
    SkillRow(AbilityType::TwiceValue).SetIson(false);
    pc->ValueUpdateParticles();
    EXPECT_EQ(rainHandler->ToAdd(), BigInteger(15));
    EXPECT_EQ(coinHandler->ToAdd(), BigInteger(3));
}

// The counter takes 4 x 7 = 28, while the text shows the value of one particle, +7, and not the
// sum.
TEST_F(CollectionTest, SeveralParticlesInOneReportAddTogetherAndShowOneValue) {
    Row(AbilityType::ValuePerPixel).SetBasevalue("7");
    Start();
    Hit(*rainHandler, 4);
    EXPECT_EQ(pixel.Value(), BigInteger(28));
    EXPECT_EQ(LastGainText(*rainHandler), "+7");
    Hit(*rainHandler, 1);
    EXPECT_EQ(pixel.Value(), BigInteger(35));
}

TEST_F(CollectionTest, OnlyTheCollectingLayersCount) {
    Start();
    engine::Object* wall = nullptr;
    engine::Object* second = nullptr;
    scene->Build([&] {
        wall = scene->CreateObject("Wall");
        second = scene->CreateObject("SecondBody");
        second->SetLayer(ParticleEventHandler::kSecondBodyLayer);
    });
    Hit(*rainHandler, 3, wall);
    EXPECT_EQ(pixel.Value(), BigInteger(0));
    EXPECT_EQ(rainHandler->effectTextPointer, nullptr);
    Hit(*rainHandler, 3, second);
    EXPECT_EQ(pixel.Value(), BigInteger(3));
}

// The final form keeps collecting past its requirement: those pixels still buy the power list.
TEST_F(CollectionTest, FinalFormWithAFullCounterStillTakesPixelsAndCoins) {
    cData.SetId(4);
    // The counter equals the last form's requirement before the scene starts, so the form is
    // already full when the hits arrive.
    pixel.SetValue(BigInteger(1000000));
    StartWithCoins();
    Hit(*rainHandler, 2);
    EXPECT_EQ(pixel.Value(), BigInteger(1000002));
    EXPECT_EQ(LastGainText(*rainHandler), "+1");
    EXPECT_NE(LastSoundAt<ParticleEventHandler>::In(*scene),
              LastSoundAt<ParticleEventHandler>::kNever);  // it sounds as any pickup
    Hit(*coinHandler, 2);
    EXPECT_EQ(coins.Value(), BigInteger(6));
}

// The gap of 0.02 s is longer than one frame (0.017 s) and shorter than two (0.033 s), so two
// frames are the smallest step after which a new sound is allowed.
TEST_F(CollectionTest, OneSoundAtMostEveryTwoHundredthsOfASecond) {
    StartWithCoins();
    Frames(60);
    const double first = scene->GetTime().time;
    Hit(*rainHandler, 1);
    EXPECT_DOUBLE_EQ(LastSoundAt<ParticleEventHandler>::In(*scene), first);
    // Runs no frame, so the scene time stays at `first`.
    Frames(0);
    Hit(*coinHandler, 1);  // same frame: both add, only the first sounds
    EXPECT_DOUBLE_EQ(LastSoundAt<ParticleEventHandler>::In(*scene), first);
    EXPECT_EQ(pixel.Value(), BigInteger(1));
    EXPECT_EQ(coins.Value(), BigInteger(3));
    EXPECT_NE(coinHandler->effectTextPointer, nullptr);
    Frames(2);  // 1/30 s later
    Hit(*coinHandler, 1);
    EXPECT_DOUBLE_EQ(LastSoundAt<ParticleEventHandler>::In(*scene), scene->GetTime().time);
}

TEST_F(CollectionTest, GainTextSitsAboveTheBodyBoxAndRisesAndFades) {
    Start();
    // Position and scale are set before the hit because the text is placed from them at that
    // moment, here at (1.6, 1).
    body->GetTransform().SetPosition({1, -2});
    body->GetTransform().SetLocalScale({2, 2});
    Hit(*rainHandler, 1);
    engine::Object* text = rainHandler->effectTextPointer;
    // (offset 0.2 + up x 1.5 x height 2 + right x 0.4 x width 1) x scale 2 / 2
    EXPECT_NEAR(text->GetTransform().Position().x, 1 + 0.2f + 0.4f, 1e-5f);
    EXPECT_NEAR(text->GetTransform().Position().y, -2 + 3.0f, 1e-5f);
    EXPECT_EQ(text->GetComponent<GainText>()->tmp->color, cData.CurrentTheme());
    // A delay of 0.2 s and a fade of 1 s make 72 frames: after 60 the text still shows, after 80
    // it is switched off, 0.1 above where it began.
    Frames(60);  // the delay and most of the fade
    EXPECT_TRUE(text->ActiveSelf());
    EXPECT_GT(text->GetTransform().Position().y, 1.05f);
    Frames(20);
    EXPECT_FALSE(text->ActiveSelf());
    EXPECT_NEAR(text->GetTransform().Position().y, 1.1f, 1e-4f);
}

TEST_F(CollectionTest, CoinTextIsYellow) {
    StartWithCoins();
    Hit(*coinHandler, 1);
    EXPECT_EQ(coinHandler->effectTextPointer->GetComponent<GainText>()->tmp->color,
              GainText::kEnemyYellow);
}

// Separate bodies and no frames between the hits keep the earlier texts showing, so hits 21 to 25
// find none free.
TEST_F(CollectionTest, BoundedGainTextPoolTakesOverItsTextsInTurn) {
    Start();
    const std::vector<engine::Object*> bodies = Bodies(25);
    std::vector<engine::Object*> taken;
    for (int i = 0; i < 25; ++i) {
        Hit(*rainHandler, 1, bodies[i]);
        taken.push_back(rainHandler->effectTextPointer);
    }
    const std::set<engine::Object*> made(taken.begin(), taken.end());
    EXPECT_EQ(made.size(), 20u);
    EXPECT_EQ(pc->NumPool->Pool().size(), 20u);
    // The five extra texts are five different ones, taken in the pool's order.
    const auto& pool = pc->NumPool->Pool();
    for (int i = 20; i < 25; ++i) {
        // i = 20 expects pool[1] and i = 24 expects pool[5]: the take-over begins at the second
        // text, not the first.
        EXPECT_EQ(taken[i], pool[(i - 19) % 20]) << i;
    }
}

TEST_F(CollectionTest, TextTakenOverWhileFadingStartsItsFadeAgain) {
    Start();
    const std::vector<engine::Object*> bodies = Bodies(20);
    for (int i = 0; i < 20; ++i) Hit(*rainHandler, 1, bodies[i]);
    Frames(40);
    Hit(*rainHandler, 1);  // the pool is full: takes over one that is still fading
    engine::Object* reused = rainHandler->effectTextPointer;
    // The untouched texts are now 85 frames old (1.42 s) and gone, while the reused one is 45
    // frames (0.75 s) into its new run and must still show.
    Frames(45);  // past the end of the first fade (0.2 s + 1 s)
    EXPECT_TRUE(reused->ActiveSelf());
    for (engine::Object* other : pc->NumPool->Pool()) {
        if (other != reused) {
            EXPECT_FALSE(other->ActiveSelf());
        }
    }
    Frames(40);
    EXPECT_FALSE(reused->ActiveSelf());
    EXPECT_EQ(pixel.Value(), BigInteger(21));
}

// At 4001 of 8100 the progress rounds to 0.5, which gives scale 1.5. At 8001 it is held at 0.9,
// but the scale waits while `changing` is set, and ShowChange then applies 1.9.
TEST_F(CollectionTest, CollectionGrowsTheCharacterUnlessItChangesShape) {
    cData.SetId(1);  // needs 8 100
    Start();
    pixel.SetValue(BigInteger(4000));
    Hit(*rainHandler, 1);
    EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().x, 1.5f);
    character->changing = true;
    pixel.SetValue(BigInteger(8000));
    Hit(*rainHandler, 1);
    EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().x, 1.5f);
    character->changing = false;
    pc->ShowChange();
    EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().x, 1.9f);
}

class MagnetTest : public EconomyTest {
protected:
    engine::Object* magnet = nullptr;

    // One particle at rest 3 units left of the magnet; the pull of one frame.
    engine::Vec2 PullOnce(ParticleEventHandler& handler) {
        // The handler's results come back through these vectors, which is how the new position and
        // the slowed velocity can be read below.
        std::vector<engine::Vec2> positions{{-3, 0}};
        std::vector<engine::Vec2> velocities{{1, 0}};
        engine::ParticleTriggerReport report(*handler.Emitter(), positions, velocities, 1);
        handler.OnParticleTrigger(report);
        EXPECT_FLOAT_EQ(velocities[0].x, 0.9f);
        return positions[0];
    }

    // Start must run first, as the circle is registered with pc->basicRain. Radius 4 covers the
    // particle that PullOnce puts 3 units away.
    void SetUpMagnet() {
        Start();
        scene->Build([&] {
            magnet = scene->CreateObject("Magnet");
            auto* circle = magnet->AddComponent<engine::CircleCollider>(4.0f);
            circle->SetTrigger(true);
            pc->basicRain->AddTriggerVolume(*circle);
        });
        Frames(1);
    }
};

// 6 units a second for 1/60 s is a step of 0.1, from -3 to -2.9.
TEST_F(MagnetTest, RainParticlesMoveAtTheMagnetPower) {
    cData.magneticPowerScale = 6;
    SetUpMagnet();
    EXPECT_NEAR(PullOnce(*rainHandler).x, -3 + 6 * kFrame, 1e-5f);
}

// The step is 15 / 60 = 0.25, ending at -2.75; the magnet's own power of 1 would move it by about
// 0.017.
TEST_F(MagnetTest, BattleParticlesMoveAtFifteenWhateverTheMagnet) {
    cData.magneticPowerScale = 1;
    SetUpMagnet();
    rainHandler->IsBattleParticle = true;
    EXPECT_NEAR(PullOnce(*rainHandler).x, -3 + 15 * kFrame, 1e-5f);
}

// One frame at 1000 would be a step of 16.7 units, far past the 3 that are left, so the particle
// must land on the magnet exactly.
TEST_F(MagnetTest, PullStopsAtTheMagnetWithoutOvershoot) {
    cData.magneticPowerScale = 1000;
    SetUpMagnet();
    EXPECT_EQ(PullOnce(*rainHandler), (engine::Vec2{0, 0}));
}

}  // namespace
}  // namespace pixling::testing
