// The motion a player feels in the main scene: coins flying up to their counter, the field
// shaking at a hit (and not when the player turned it off in the settings).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/character_controller.h"
#include "battle/enemy_holder.h"
#include "economy/character_data.h"
#include "economy/particle_controller.h"
#include "economy/particle_event_handler.h"
#include "numbers/value_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/particles/particle_emitter.h"
#include "platform/store/save_store.h"
#include "platform/ui/graphic.h"
#include "presentation/sound_manager.h"
#include "scenes/game_scene.h"
#include "scenes/main/coin_flight.h"
#include "scenes/main/field_shake.h"

namespace pixling {
namespace {

constexpr engine::Vec2 kSettingsButton{632, 1126};

BigIntegerVariable& Coins(ParticleController& pc) {
    return *pc.coinPS->GetObject().GetComponent<ParticleEventHandler>()->Pixel;
}

engine::Vec2 CharacterAt(ParticleController& pc) {
    return pc.CData->Connected->Body().GetTransform().Position();
}

// Coins the creature picks up are credited at once and a few of them fly from the creature up to
// the coin counter, which bumps as they land; then they are gone. A big pile sends no more coins
// than the flight holds.
TEST(FeelMotionTest, CollectedCoinsFlyToTheirCounterWhichBumps) {
    testing::ScratchSave save("coinflight");
    testing::GameScene game(save);
    game.Seconds(1);
    ParticleController* pc = ParticleController::instance;
    ASSERT_NE(pc, nullptr);
    auto* flight = game.Find<CoinFlight>();
    ASSERT_NE(flight, nullptr);
    engine::Transform& icon = pc->coinIcon->GetTransform();
    const engine::Vec2 counterAt = game.ScreenPointOf(pc->coinIcon->GetObject());

    const BigInteger before = Coins(*pc).Value();
    pc->EmitCoinParticle(CharacterAt(*pc) + engine::Vec2{0, 0.5f}, 5);
    int frames = 0;
    while (Coins(*pc).Value() == before && frames++ < 120) game.Frames(1);
    ASSERT_GT(Coins(*pc).Value(), before) << "no coin was collected";
    EXPECT_GT(flight->Flying(), 0) << "no coin took off";
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 1) << "the counter bumped before a coin arrived";

    // Watch one coin on its way: it starts near the creature and ends at the counter.
    const engine::Vec2 startAt = game.ScreenPointOf(pc->CData->Connected->Body());
    float nearest = 1e9f, farthest = 0, largest = 1;
    for (int frame = 0; frame < 90; ++frame) {
        game.Frames(1);
        largest = std::max(largest, icon.LocalScale().x);
        for (engine::Object* child : flight->GetObject().Children()) {
            if (!child->ActiveInHierarchy()) continue;
            const float d = engine::Vec2::Distance(child->GetTransform().Position(), counterAt);
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
        }
    }
    EXPECT_GT(farthest, engine::Vec2::Distance(startAt, counterAt) * 0.7f)
        << "the coins did not start in the field";
    EXPECT_LT(nearest, 60) << "the coins did not reach the counter";
    EXPECT_GT(largest, 1.2f) << "the counter did not bump";
    EXPECT_EQ(flight->Flying(), 0) << "coins stayed in the air";
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 1) << "the counter did not settle";

    pc->EmitCoinParticle(CharacterAt(*pc) + engine::Vec2{0, 0.5f}, 200);
    int most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        game.Frames(1);
        most = std::max(most, flight->Flying());
    }
    EXPECT_GT(most, 0);
    EXPECT_LE(most, CoinFlight::kPool);
}

struct Shooting {
    float largestShake = 0;  // the view's largest distance from its place
    int hits = 0;            // frames in which a hit sounded
};

// Shots into the wave for `frames`, watching the view and the screen's bar.
Shooting ShootIntoTheWave(testing::GameScene& game, int frames) {
    SoundManager* sound = SoundManager::instance;
    const engine::AudioClip* hit = engine::FindClip(game.Scene().GetContent(), "Audio/FX/smallHit");
    Shooting seen;
    engine::Object* camera = game.Scene().Find("Main Camera");
    const engine::Vec2 rest = camera->GetTransform().Position();
    engine::Object* bar = game.Scene().Find("TopBar");
    const engine::Vec2 barAt = bar->GetTransform().Position();
    for (int frame = 0; frame < frames; ++frame) {
        if (frame % 120 == 30) game.Drag({360, 500}, {360, 300});
        game.Frames(1);
        seen.largestShake = std::max(
            seen.largestShake, engine::Vec2::Distance(camera->GetTransform().Position(), rest));
        if (sound->effect2->IsPlaying(hit)) ++seen.hits;
        EXPECT_EQ(bar->GetTransform().Position(), barAt) << "the screen's bar shook";
    }
    game.Seconds(1);
    EXPECT_EQ(camera->GetTransform().Position(), rest) << "the view did not come back";
    return seen;
}

// Shots into a wave shake the field's view (never the screen's bar); after the player turns the
// shake off in the settings they do not, also after a restart of the game.
TEST(FeelMotionTest, HitsShakeTheFieldUnlessTheSettingIsOff) {
    testing::ScratchSave save("shake");
    {
        testing::GameScene game(save);
        game.Seconds(1);
        ASSERT_TRUE(game.TapOn("StartBattle"));
        const Shooting shooting = ShootIntoTheWave(game, 60 * 15);
        ASSERT_GT(shooting.hits, 0) << "no shot hit";
        EXPECT_GT(shooting.largestShake, 0.02f) << "no hit shook the view";

        game.Tap(kSettingsButton);
        engine::Object* row = game.Scene().Find("Shake");
        ASSERT_NE(row, nullptr) << "the settings have no shake switch";
        game.Tap(game.ScreenPointOf(*row->FindChild("Off")));
        ASSERT_FALSE(game.Find<FieldShake>()->On());
    }
    testing::GameScene game(save);
    game.Seconds(1);
    ASSERT_FALSE(game.Find<FieldShake>()->On()) << "the switch was not kept";
    ASSERT_TRUE(game.TapOn("StartBattle"));
    const Shooting shooting = ShootIntoTheWave(game, 60 * 15);
    ASSERT_GT(shooting.hits, 0) << "no shot hit";
    EXPECT_EQ(shooting.largestShake, 0) << "the view shook with the shake off";
    game.Tap(kSettingsButton);
    for (auto* b : game.Scene().Find("Shake")->GetComponentsInChildren<ShakeButton>()) {
        EXPECT_EQ(b->bg->GetSprite() == b->sprites[1], b->id == 1) << "off is not shown chosen";
    }
}

// The shake only moves the picture: the same shots give the same battle with it on or off.
TEST(FeelMotionTest, TheShakeChangesNothingButThePicture) {
    struct Outcome {
        std::string pixels, coins;
        size_t enemies = 0;
    };
    auto play = [](bool shake) {
        testing::ScratchSave save(shake ? "shake-on" : "shake-off");
        engine::SaveStore(save.Path()).Save(FieldShake::kSettingKey, shake);
        testing::GameScene game(save);
        game.Seconds(1);
        EXPECT_EQ(game.Find<FieldShake>()->On(), shake);
        EXPECT_TRUE(game.TapOn("StartBattle"));
        EXPECT_GT(ShootIntoTheWave(game, 60 * 10).hits, 0);
        ParticleController* pc = ParticleController::instance;
        return Outcome{pc->Pixel->Value().ToString(), Coins(*pc).Value().ToString(),
                       game.Find<EnemyHolder>()->children.size()};
    };
    const Outcome on = play(true);
    const Outcome off = play(false);
    EXPECT_EQ(on.pixels, off.pixels);
    EXPECT_EQ(on.coins, off.coins);
    EXPECT_EQ(on.enemies, off.enemies);
}

}  // namespace
}  // namespace pixling
