// The battle as a player meets it in the main scene: waves lost at the line, bomb blasts, the
// coins' worth at a late wave.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/character_controller.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_holder.h"
#include "battle/wave_sheet.h"
#include "economy/character_data.h"
#include "economy/economy_seams.h"
#include "economy/particle_controller.h"
#include "economy/particle_event_handler.h"
#include "numbers/object_info_sheet.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "presentation/text_manager.h"
#include "progression/gotcha_popup.h"
#include "scenes/game_scene.h"
#include "scenes/screens/enemy_line_gauge.h"
#include "scenes/shop_helpers.h"

namespace pixling {
namespace {

// Enemies left alone sink onto the "EnemyKiller" line: the wave is lost, the screen fades to
// black and back, and the fight button returns.
TEST(BattleSceneTest, AnEnemyAtTheLineLosesTheWave) {
    testing::ScratchSave save("line");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* holder = game.Find<EnemyHolder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(game.TapOn("StartBattle"));
    ASSERT_TRUE(holder->IsAlive);

    float darkest = 0;
    int seconds = 0;
    for (; seconds < 90 && holder->IsAlive; ++seconds) game.Seconds(1);
    ASSERT_FALSE(holder->IsAlive) << "no enemy reached the line in 90 s";
    for (int frame = 0; frame < 150; ++frame) {
        game.Frames(1);
        darkest = std::max(darkest, holder->fadeScreen->color.a);
    }
    EXPECT_GT(darkest, 0.9f) << "the loss never faded the screen";
    game.Seconds(1);
    EXPECT_LT(holder->fadeScreen->color.a, 0.05f);
    EXPECT_TRUE(holder->retryButton->GetObject().ActiveInHierarchy());
    EXPECT_TRUE(holder->children.empty());
}

// A whole wave, left alone until it sinks to the line: every enemy and its HP bar stay between
// the button columns (the side walls), so no enemy fights under a menu tab or a skill button.
TEST(BattleSceneTest, EveryEnemyOfAWaveStaysClearOfTheButtonColumns) {
    testing::ScratchSave save("columns");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* holder = game.Find<EnemyHolder>();
    ASSERT_TRUE(game.TapOn("StartBattle"));
    // The side walls' inner faces, on screen: the button columns lie beyond them.
    const engine::Camera* camera = engine::Camera::Main(game.Scene());
    float left = -1e9f, right = 1e9f;
    for (engine::Object* o : game.Scene().Roots()) {
        const auto* box = o->GetComponent<engine::BoxCollider>();
        if (o->Name() != "Wall" || !box || box->Size().x > box->Size().y) continue;
        const float x = o->GetTransform().Position().x;
        if (x < 0) left = std::max(left, x + box->Size().x / 2);
        if (x > 0) right = std::min(right, x - box->Size().x / 2);
    }
    const engine::Object* leftColumn = game.Scene().Find("Menu");
    const engine::Object* rightColumn = game.Scene().Find("SkillRow");
    ASSERT_TRUE(leftColumn && rightColumn);
    EXPECT_GE(camera->WorldToScreen({left, 0}).x,
              testing::ScreenPointOf(*leftColumn).x +
                  engine::RectTransform::LocalRectOf(*leftColumn).XMax() - 1);
    EXPECT_LE(camera->WorldToScreen({right, 0}).x,
              testing::ScreenPointOf(*rightColumn).x +
                  engine::RectTransform::LocalRectOf(*rightColumn).x + 1);

    int seen = 0;
    for (int second = 0; second < 90 && holder->IsAlive; ++second) {
        game.Seconds(0.5f);
        for (EnemyController* e : holder->children) {
            if (!e->GetObject().ActiveInHierarchy()) continue;
            const float x = e->GetTransform().Position().x;
            const float half = std::max(0.5f, EnemyController::defaultBarSize.x / 2);
            EXPECT_GE(x - half, left - 0.05f) << "an enemy under the left column";
            EXPECT_LE(x + half, right + 0.05f) << "an enemy under the right column";
            ++seen;
        }
    }
    EXPECT_GT(seen, 5);
}

// Game frames until `done` holds, at most `frames` of them (game time, not the machine's).
template <typename Done>
bool Until(testing::GameScene& game, Done done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) game.Frames(1);
    return done();
}

// The upgrade lists cover the lower field and the enemy line: while one is open in a battle, a
// strip just above it shows how far the lowest enemy has sunk, in the player's language; it
// goes when the list closes.
TEST(BattleSceneTest, AnOpenListStillShowsTheWaveComingToTheLine) {
    testing::ScratchSave save("gauge");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* holder = game.Find<EnemyHolder>();
    ASSERT_TRUE(game.TapOn("StartBattle"));
    engine::Object* page = testing::OpenList(game, "Power");
    ASSERT_NE(page, nullptr);
    engine::Object* strip = testing::FindAny(game.Scene(), "EnemyLineGauge");
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(Until(
        game, [&] { return strip->ActiveInHierarchy(); }, 600))
        << "no gauge while the list covers the line";
    // Above the list, on screen.
    const float pageTop =
        testing::ScreenPointOf(*page).y + engine::RectTransform::LocalRectOf(*page).YMax();
    EXPECT_GE(testing::ScreenPointOf(*strip).y, pageTop);
    auto* label = testing::FindAny(*strip, "Text")->GetComponent<engine::Label>();
    const auto percent = [&] {
        return std::atoi(label->Text().c_str() + label->Text().find_first_of("0123456789"));
    };
    EXPECT_NE(label->Text().find("% of the way to the line"), std::string::npos) << label->Text();
    const int early = percent();
    ASSERT_TRUE(Until(
        game, [&] { return !holder->IsAlive || percent() > early + 10; }, 60 * 90))
        << "the gauge never moved: " << label->Text();

    TextManager::instance->LanguageChange(kJapanese);
    game.Frames(30);
    if (holder->IsAlive) {
        EXPECT_NE(label->Text().find("ライン"), std::string::npos) << label->Text();
    }
    testing::OpenList(game, "Power");  // a second tap closes it
    game.Frames(2);
    EXPECT_FALSE(strip->ActiveInHierarchy());
}

// Enemies on the field of a running battle, spawned by the holder.
std::vector<EnemyController*> OnField(EnemyHolder& holder) {
    std::vector<EnemyController*> alive;
    for (EnemyController* e : holder.children) {
        if (e->isAlive && e->GetObject().ActiveInHierarchy()) alive.push_back(e);
    }
    return alive;
}

// A bomb that dies next to other enemies takes them with it, and each of them pays its coins.
TEST(BattleSceneTest, ABombKillsItsNeighboursWithTheirPayout) {
    testing::ScratchSave save("bomb");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* holder = game.Find<EnemyHolder>();
    ASSERT_NE(holder, nullptr);
    // A player at wave 6, where bombs come in, with the bomb's timer due.
    holder->currentWave->value = 5;
    ASSERT_TRUE(game.TapOn("StartBattle"));

    EnemyController* bomb = nullptr;
    std::vector<EnemyController*> neighbours;
    for (int frame = 0; frame < 60 * 30 && neighbours.empty(); ++frame) {
        // One bomb, due at once; no other special kind.
        if (!bomb) holder->timers[0].nextGen = 0;
        for (size_t kind = 1; kind < holder->timers.size(); ++kind) {
            holder->timers[kind].activatedStage = 1000;
        }
        game.Frames(1);
        for (EnemyController* e : OnField(*holder)) {
            if (e->monsterKey == EnemyController::kBombKind) bomb = e;
        }
        if (!bomb) continue;
        neighbours.clear();
        for (EnemyController* e : OnField(*holder)) {
            const engine::Vec2 d = e->GetTransform().Position() - bomb->GetTransform().Position();
            if (e != bomb && std::hypot(d.x, d.y) < 1.5f && e->monsterKey == 0) {
                neighbours.push_back(e);
            }
        }
    }
    ASSERT_NE(bomb, nullptr) << "no bomb came";
    ASSERT_FALSE(neighbours.empty()) << "the bomb never had a neighbour";
    for (EnemyController* n : neighbours) ASSERT_GT(n->Hp(), BigInteger(0));

    auto* coins = ParticleController::instance->coinPS;
    const size_t coinsBefore = coins->AliveCount();
    bomb->Die();
    game.Frames(30);
    for (EnemyController* n : neighbours) {
        EXPECT_FALSE(n->isAlive) << "a neighbour survived the blast";
    }
    EXPECT_GE(coins->AliveCount(),
              coinsBefore + static_cast<size_t>(bomb->ParticleCount) * (neighbours.size() + 1));
}

// At wave 25 a coin is worth what wave 25 says: that wave's HP shared among its coins.
TEST(BattleSceneTest, ACoinPaysTheValueOfTheWaveItCameFrom) {
    testing::ScratchSave save("coin");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* holder = game.Find<EnemyHolder>();
    ASSERT_NE(holder, nullptr);
    holder->currentWave->value = 24;
    ASSERT_TRUE(game.TapOn("StartBattle"));
    game.Frames(2);
    ASSERT_TRUE(holder->OnWave);

    const BigInteger worth = BigInteger((*holder->waveDB)[size_t{24}].HP()) /
                             BigInteger(EnemyController::CoinsForWave(24));
    ParticleController* pc = ParticleController::instance;
    BigIntegerVariable* counter = ParticleController::instance->coinPS->GetObject()
                                      .GetComponent<ParticleEventHandler>()
                                      ->Pixel;
    const BigInteger before = counter->Value();
    // One coin dropped onto the character is collected at once.
    pc->EmitCoinParticle(pc->CData->Connected->Body().GetTransform().Position(), 1);
    game.Frames(3);
    EXPECT_EQ(counter->Value() - before, worth);
}

}  // namespace
}  // namespace pixling

namespace pixling {
namespace {

// A boss whose pet reward is already at its highest level pays 4000 crystals instead; the
// popup's explanation names the same amount as its number.
TEST(BattleSceneTest, TheBossCrystalPopupNamesItsAmount) {
    testing::ScratchSave save("boss");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* holder = game.Find<EnemyHolder>();
    ASSERT_NE(holder, nullptr);
    auto* pets = game.Scene().GetContent().Get<ObjectInfoSheet>(ObjectInfoSheetData::kSheetPath);
    (*pets)[size_t{0}].SetCurrentlevel(20);
    holder->bossLevel->value = 0;
    holder->currentWave->value = 9;  // the first boss, whose reward is the first pet
    ASSERT_TRUE(game.TapOn("StartBattle"));
    ASSERT_TRUE(holder->IsBoss());
    auto* skills = game.Scene().GetContent().Get<SkillSheet>(SkillSheetData::kSheetPath);

    GotchaPopup* popup = nullptr;
    for (int shot = 0; shot < 15 && !popup; ++shot) {
        // Full power, as from its skill button, and a shot straight up at the boss.
        skills->FindWithType(AbilityType::FullPower)->Start(holder->t->CurrentTime());
        game.Drag({360, 500}, {360, 300});
        game.Seconds(2);
        popup = game.Find<GotchaPopup>();
    }
    ASSERT_NE(popup, nullptr) << "the boss was not beaten";
    const std::string level = popup->levelText->Text();
    const std::string info = popup->infoText->Text();
    EXPECT_EQ(level, "+4000");
    EXPECT_NE(info.find("4000"), std::string::npos) << info;
}

// A boss enters at the top and descends; where it comes to rest the character reaches its whole
// body, above the bottom wall, for every look a boss wears (the first forms of a line have the
// lowest bodies), and a shot at it after the descent lands.
TEST(BattleSceneTest, EveryBossRestsWhereTheCharacterReachesIt) {
    testing::ScratchSave save("boss-rest");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* holder = game.Find<EnemyHolder>();
    ASSERT_NE(holder, nullptr);
    float bottomWallTop = -1e9f;
    for (engine::Object* o : game.Scene().Roots()) {
        const auto* box = o->GetComponent<engine::BoxCollider>();
        if (o->Name() != "Wall" || !box || box->Size().x < box->Size().y) continue;
        const float y = o->GetTransform().Position().y;
        if (y < 0) bottomWallTop = std::max(bottomWallTop, y + box->Size().y / 2);
    }
    ASSERT_GT(bottomWallTop, -1e8f) << "no bottom wall";
    for (int level : {0, 3, 12, 23, 27, 38}) {
        SCOPED_TRACE(level);
        holder->bossLevel->value = level;
        holder->currentWave->value = 10 * level + 9;
        ASSERT_TRUE(Until(
            game, [&] { return holder->retryButton->GetObject().ActiveInHierarchy(); }, 600));
        ASSERT_TRUE(game.TapOn("StartBattle"));
        ASSERT_TRUE(holder->IsBoss());
        game.Seconds(6);  // the descent takes 5 s
        ASSERT_EQ(holder->children.size(), 1u);
        EnemyController* boss = holder->children.front();
        const engine::ColliderShape body = boss->cd->WorldShape();
        EXPECT_GE(body.center.y - body.halfExtents.y, bottomWallTop)
            << "the boss's body sank under the bottom wall";
        const engine::Vec2 at = engine::Camera::Main(game.Scene())->WorldToScreen(body.center);
        bool hit = false;
        for (int shot = 0; shot < 12 && !hit && holder->IsAlive; ++shot) {
            const engine::Vec2 from =
                engine::Camera::Main(game.Scene())
                    ->WorldToScreen(game.Find<CharacterController>()->GetTransform().Position());
            const engine::Vec2 toward = (at - from).Normalized();
            game.Drag({360, 640}, engine::Vec2{360, 640} + toward * 200);
            game.Seconds(1.5f);
            hit = boss->GivenDamage() > BigInteger(0);
        }
        EXPECT_TRUE(hit) << "no shot at the resting boss landed";
        if (holder->IsAlive) holder->backButton->Click();
    }
}

}  // namespace
}  // namespace pixling
