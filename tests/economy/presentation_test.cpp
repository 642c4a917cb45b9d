// The particle controller's visuals: bursts, damage numbers, colours, pictures, background.

#include <gtest/gtest.h>

#include <set>

#include "economy/gain_text.h"
#include "economy_fixture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/video/camera.h"
#include "platform/video/picture.h"
#include "platform/video/sprite_renderer.h"

namespace pixling::testing {
namespace {

// Adds a background, six burst emitters and three icons to the scene of EconomyTest by way of
// BuildMore, and hands the emitters and icons to the controller.
class PresentationTest : public EconomyTest {
protected:
    engine::Object* bg = nullptr;
    // In the order coins, pixels, hit, break, bomb, boss; the tests rely on these indices.
    engine::ParticleEmitter* burst[6] = {};

    void StartField() { Start(); }

    void BuildMore() override {
        {
            bg = scene->CreateObject("Background");
            // The background is not assigned to the controller as the emitters are; it has only
            // its name and tag to be found by.
            bg->SetTag("BG");
            bg->AddComponent<engine::SpriteRenderer>();
            const char* names[] = {"Coins", "Pixels", "Hit", "Break", "Bomb", "Boss"};
            for (int i = 0; i < 6; ++i) {
                engine::Object* o = scene->CreateObject(names[i]);
                burst[i] = o->AddComponent<engine::ParticleEmitter>();
                // With no speed and no steady rate, the particles alive are those a test asked
                // for, and they stay where they were emitted.
                burst[i]->settings.startSpeed = {0, 0};
                burst[i]->settings.rateOverTime = 0;
            }
            pc->coinPS = burst[0];
            pc->pixelPS = burst[1];
            pc->hitPS = burst[2];
            pc->breakPS = burst[3];
            pc->bombPS = burst[4];
            pc->bossPS = burst[5];
            engine::Object* bar = scene->CreateObject("Bar");
            pc->pixelIcon = scene->CreateObject("PixelIcon", bar)->AddComponent<engine::Image>();
            pc->coinIcon = scene->CreateObject("CoinIcon", bar)->AddComponent<engine::Image>();
            pc->battleIcon = scene->CreateObject("BattleIcon", bar)->AddComponent<engine::Image>();
            for (int n = 0; n < 4; ++n)
                pc->battleIconSprites[n] = "Icon/battle" + std::to_string(n);
        }
    }
    std::string Texture(engine::ParticleEmitter* e) const { return e->Material()->Texture(); }
};

TEST_F(PresentationTest, BurstsEmitTheirCountsWhereAsked) {
    StartField();
    pc->EmitCoinParticle({1, 2}, 7);
    pc->EmitHitParticle({0, 1});
    pc->EmitPixelParticle({0, 1});
    pc->EmitBreakParticle({0, 1});
    pc->EmitBombParticle({0, 1});
    pc->EmitBossBreakParticle({3, 3});
    // Listed in burst order, not in the order of the calls. The 7 coins are the caller's number;
    // the other counts are the controller's own.
    const size_t counts[] = {7, 30, 3, 1, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(burst[i]->AliveCount(), counts[i]) << i;
    EXPECT_EQ(burst[0]->GetTransform().Position(), (engine::Vec2{1, 2}));
    // The boss burst is played as a whole and takes no count, so the test looks at its playing
    // state instead.
    EXPECT_TRUE(burst[5]->IsPlaying());
    EXPECT_EQ(burst[5]->GetTransform().Position(), (engine::Vec2{3, 3}));
}

TEST_F(PresentationTest, DamageNumbersReuseTheirTenInTurnAndCriticalsAreDouble) {
    StartField();
    std::vector<engine::Object*> shown;
    // Twelve texts go to ten objects. The text is the loop index, so the two reused objects can be
    // told by "10" and "11".
    for (int i = 0; i < 12; ++i) {
        pc->ShowText(std::to_string(i), {0, float(i)}, engine::Color::White());
        shown.push_back(pc->DmgPool->Pool()[std::min(i, 9)]);
    }
    EXPECT_EQ(pc->DmgPool->Pool().size(), 10u);
    const std::set<engine::Object*> distinct(pc->DmgPool->Pool().begin(),
                                             pc->DmgPool->Pool().end());
    EXPECT_EQ(distinct.size(), 10u);
    // The 11th and 12th took over the 2nd and 3rd, which now show the newest numbers.
    EXPECT_EQ(pc->DmgPool->Pool()[1]->GetComponent<GainText>()->tmp->Text(), "10");
    EXPECT_EQ(pc->DmgPool->Pool()[2]->GetComponent<GainText>()->tmp->Text(), "11");
    EXPECT_EQ(pc->DmgPool->Pool()[0]->GetTransform().LocalScale(), (engine::Vec2{1, 1}));

    pc->ShowCritText("99", {1, 1}, {1, 0, 0, 1});
    // Criticals have a pool of their own, so their larger scale does not carry over to the
    // ordinary numbers.
    engine::Object* crit = pc->CritDmgPool->Pool().front();
    EXPECT_EQ(
        crit->GetTransform().LocalScale(),
        (engine::Vec2{ParticleController::kCritNumberScale, ParticleController::kCritNumberScale}));
    EXPECT_EQ(crit->GetComponent<GainText>()->tmp->color, (engine::Color{1, 0, 0, 1}));
    // Damage numbers last 2 s after their delay.
    Frames(60 + 12 + 50);
    // At 60 frames a second, 2 s are 120 frames. After 122 the number is still there because of
    // its delay; after 142 both have run out.
    EXPECT_TRUE(crit->ActiveSelf());
    Frames(20);
    EXPECT_FALSE(crit->ActiveSelf());
}

TEST_F(PresentationTest, StageShiftFollowsTheLookThemeAndStage) {
    cData.visualFlag = 4;  // theme 1
    cData.SetId(2);        // visual 6: stage 2
    StartField();
    EXPECT_EQ(cData.VisualId(), 6);
    // At start the background is placed at once.
    EXPECT_EQ(bg->GetTransform().LocalScale(), (engine::Vec2{2, 2}));
    EXPECT_EQ(bg->GetComponent<engine::SpriteRenderer>()->GetSprite(),
              engine::FindSprite(content, "Background/2"));
    EXPECT_EQ(pc->pixelIcon->GetSprite(), engine::FindSprite(content, "Icon/pixel2"));
    EXPECT_EQ(pc->coinIcon->GetSprite(), engine::FindSprite(content, "Icon/coin2"));
    EXPECT_EQ(pc->battleIcon->GetSprite(), engine::FindSprite(content, "Icon/battle2"));
    EXPECT_EQ(pc->pixelIcon->color, cData.pallette[1]);
    EXPECT_EQ(Texture(burst[0]), "Icon/coin2");
    EXPECT_EQ(Texture(burst[1]), "Icon/pixel2");
    EXPECT_EQ(Texture(burst[3]), "LoadedTexture/explosion2");
    EXPECT_EQ(Texture(burst[4]), "LoadedTexture/explosion12");
    EXPECT_EQ(Texture(pc->basicRain), "Icon/pixel2");
    EXPECT_EQ(pc->basicRain->Material()->GetColor(), cData.pallette[1]);
    EXPECT_EQ(burst[1]->Material()->GetColor(), cData.pallette[1]);

    // An evolution to stage 3 zooms out to 1 over 2 s.
    pixel.SetValue(BigInteger(10000));
    Check();
    EXPECT_EQ(cData.VisualId(), 7);
    EXPECT_EQ(Texture(pc->basicRain), "Icon/pixel3");
    // Textures switch with the evolution itself, while the zoom from 2 to 1 has barely begun.
    EXPECT_GT(bg->GetTransform().LocalScale().x, 1.5f);
    // A little more than the 120 frames that 2 s take, so the zoom has surely ended.
    Frames(125);
    EXPECT_FLOAT_EQ(bg->GetTransform().LocalScale().x, 1);
}

TEST_F(PresentationTest, BackgroundZoomHalvesWithEveryStage) {
    for (int stage = 0; stage < 4; ++stage) {
        cData.SetId(stage);
        // Each stage gets a fresh start because the background takes its size at once only then;
        // after an evolution it would glide there. The sizes are 8, 4, 2 and 1.
        StartField();
        EXPECT_FLOAT_EQ(bg->GetTransform().LocalScale().x, float(8 >> stage)) << stage;
    }
}

TEST_F(PresentationTest, RainWidthFollowsTheScreenEdge) {
    Start();
    scene->Build([&] {
        engine::Object* cam = scene->CreateObject("Camera");
        cam->SetTag(engine::Camera::kMainTag);
        cam->AddComponent<engine::Camera>()->orthographicSize = 8;
    });
    // The camera joined after the start, so a frame runs before the controller measures the
    // screen.
    Frames(1);
    rainHandler->WidthMult = 0.5f;
    // Applies the new width factor. The margin of 0.1 comes off before the factor: (4.5 - 0.1) x
    // 0.5 = 2.2, where the other order would give 2.15.
    pc->ScreenScale();
    // 720 x 1280 screen, 8 units above and below: the right edge is at 4.5.
    EXPECT_NEAR(pc->basicRain->settings.shapeRadius, (4.5f - 0.1f) * 0.5f, 1e-4f);
    // The skill rain has no handler: it keeps its own width.
    EXPECT_FLOAT_EQ(pc->skillRain->settings.shapeRadius, 1);
}

}  // namespace
}  // namespace pixling::testing
