// One battle on the real main scene, headless: the character is aimed and shot
// at the lowest enemy the way a player would, and the waves, coins and an
// evolution come out of the enemies' and the economy's own code.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "battle/boss_controller.h"
#include "battle/boss_sheet.h"
#include "battle/character_controller.h"
#include "battle/character_striker.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_holder.h"
#include "battle/wave_sheet.h"
#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "economy/particle_controller.h"
#include "economy/particle_event_handler.h"
#include "numbers/ability_sheet.h"
#include "platform/app/application.h"
#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/analytics.h"
#include "platform/store/save_store.h"
#include "platform/ui/label.h"
#include "platform/video/display.h"
#include "platform/video/input.h"
#include "progression/gotcha_popup.h"
#include "scenes/main/main_scene.h"
#include "services/prompts.h"

namespace pixling {
namespace {

using engine::Vec2;

engine::Rigidbody* rbOf(CharacterController& c) {
    return c.GetObject().GetComponent<engine::Rigidbody>();
}

class EndToEnd : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("PIXLING_SAVE");
        // The save and the analytics outbox kept beside it.
        const auto outbox = engine::Analytics::OutboxFileFor(save);
        for (const char* extra : {"", "-wal", "-shm"}) {
            std::filesystem::remove(save.string() + extra);
            std::filesystem::remove(outbox.string() + extra);
        }
    }
    void SetUp() override {
        // A save of this test process's own (tests run in parallel), removed
        // first so every run starts fresh.
        save = std::filesystem::temp_directory_path() /
               ("pixling-end-to-end-test-" + std::to_string(getpid()) + ".db");
        std::filesystem::remove(save);
        {
            // A player past the tutorial and the one-time welcome grant: no lesson over the
            // field, no locked buttons, no reward popup.
            engine::SaveStore store(save);
            store.Save("firstTutorial", true);
            store.Save("tutorialComplete", true);
            store.Save("ErrorReward1", true);
        }
        setenv("PIXLING_SAVE", save.c_str(), 1);
        BuildMainScene(scene, app);
        character = scene.FindComponent<CharacterController>();
        ASSERT_NE(character, nullptr);
        holder = EnemyHolder::instance;
        ASSERT_NE(holder, nullptr);
        pc = ParticleController::instance;
        ASSERT_NE(pc, nullptr);
        Frames(2);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0f / 60.0f);
    }

    // Drags away from the lowest enemy and lets go, as a slingshot player does.
    bool ShootAtLowestEnemy() {
        const engine::Transform* lowest = nullptr;
        for (EnemyController* enemy : holder->children) {
            if (!enemy->GetObject().ActiveInHierarchy()) continue;
            if (!lowest || enemy->GetTransform().Position().y < lowest->Position().y) {
                lowest = &enemy->GetTransform();
            }
        }
        if (!lowest) return false;
        const Vec2 toward =
            (lowest->Position() - character->GetTransform().Position()).Normalized();
        const Vec2 start{360, 640};
        character->PointerDown(start);
        character->StartDrag(start);
        Frames(3);
        character->WhileDrag(start - toward * character->maxDrag);
        Frames(3);
        character->EndDrag();
        return true;
    }

    std::filesystem::path save;
    engine::FixedClock clock;
    engine::Content content;
    engine::Scene scene{content, clock};
    engine::Application app;
    CharacterController* character = nullptr;
    EnemyHolder* holder = nullptr;
    ParticleController* pc = nullptr;
};

TEST_F(EndToEnd, ShotsClearTheFirstWavesAndPayCoins) {
    ASSERT_FALSE(holder->IsAlive);
    holder->StartBattle();
    ASSERT_TRUE(holder->IsAlive);
    const int32_t firstWave = holder->currentWave->Value();
    int shots = 0;
    for (int second = 0; second < 120 && holder->currentWave->Value() < firstWave + 2; ++second) {
        if (ShootAtLowestEnemy()) ++shots;
        Frames(54);
        if (!holder->IsAlive) holder->StartBattle();  // a lost wave: straight back in
    }
    EXPECT_GT(shots, 0);
    EXPECT_GE(holder->currentWave->Value(), firstWave + 2);
    // Coins of the broken enemies reached the character's magnet and body.
    auto* coins = pc->coinPS->GetObject().GetComponent<ParticleEventHandler>();
    ASSERT_NE(coins, nullptr);
    EXPECT_GT(coins->Pixel->Value(), BigInteger(0));
    const Vec2 p = character->GetTransform().Position();
    EXPECT_LT(std::abs(p.x), 8.0f);  // never lost off the field
    EXPECT_LT(std::abs(p.y), 12.0f);
}

TEST_F(EndToEnd, MeetingTheRequirementEvolvesTheCharacter) {
    CharacterData& data = *character->CData;
    ASSERT_EQ(data.Id(), 0);
    pc->Pixel->SetValue(pc->Needed());
    Frames(12);  // the economy checks every 6th frame
    EXPECT_EQ(data.Id(), 1);
    EXPECT_TRUE(character->IsChanging());
    EXPECT_EQ(character->ATK()->Basevalue(), (*character->EvolDB)[1].Baseatk());
    Frames(150);  // the 2 s shape change
    EXPECT_FALSE(character->IsChanging());
    // The evolution was saved at once.
    engine::SaveStore store(save);
    CharacterData saved;
    ASSERT_TRUE(store.LoadInto("characterData", saved));
    EXPECT_EQ(saved.Id(), 1);
}

// Presses and releases the pointer at a screen point over two frames, as the window would.
void Click(engine::Scene& scene, Vec2 at) {
    engine::Input& input = engine::Display::Current().GetInput();
    for (auto kind : {engine::InputEvent::Kind::PointerDown, engine::InputEvent::Kind::PointerUp}) {
        engine::InputEvent e;
        e.kind = kind;
        e.position = at;
        input.Push(e);
        input.BeginFrame();
        scene.Frame(1.0f / 60.0f);
    }
    input.BeginFrame();
}

TEST_F(EndToEnd, TheButtonsAnswerAboveThePlaySurface) {
    const engine::Display& d = engine::Display::Current();
    // The battle button at the bottom centre starts the battle; a tap elsewhere only stops
    // the character.
    rbOf(*character)->SetVelocity({1, 1});
    Click(scene, {d.Width() / 2.0f, d.Height() / 2.0f});
    EXPECT_FALSE(holder->IsAlive);
    EXPECT_EQ(rbOf(*character)->Velocity(), Vec2{});
    Click(scene, {d.Width() / 2.0f, 110});
    EXPECT_TRUE(holder->IsAlive);

    // The back key opens the exit popup with its localised question; "No" closes it.
    engine::Input& input = engine::Display::Current().GetInput();
    engine::InputEvent back;
    back.kind = engine::InputEvent::Kind::Back;
    input.Push(back);
    input.BeginFrame();
    Frames(1);
    input.BeginFrame();
    engine::Object* popup = character->exitPopup;
    ASSERT_TRUE(popup->ActiveSelf());
    auto* title = popup->GetComponent<ExitPopup>()->infoText;
    EXPECT_NE(title->Text().find("Quit the game?"), std::string::npos) << title->Text();
    Click(scene, {d.Width() / 2.0f + 130, d.Height() / 2.0f - 70});
    EXPECT_FALSE(popup->ActiveSelf());
}

TEST_F(EndToEnd, AFullPowerCharacterDealsABossDoubleDamage) {
    // No critical hits, so every hit is exactly the attack value.
    AbilitySheetData* rate = character->CriticalRate();
    rate->SetLevel(0);
    rate->SetBasevalue("0");
    const BigInteger atk = character->ATK()->Value();
    int32_t bossWave = -1;
    for (size_t w = 0; w < holder->waveDB->size() && bossWave < 0; ++w) {
        if (holder->bossDB->IsBossWave((*holder->waveDB)[w].Wave())) {
            bossWave = static_cast<int32_t>(w);
        }
    }
    ASSERT_GE(bossWave, 0);
    holder->currentWave->SetValue(bossWave);
    holder->StartBattle();
    BossController* boss = nullptr;
    for (int i = 0; i < 600 && !boss; ++i) {
        Frames(1);
        for (EnemyController* enemy : holder->children) {
            if (auto* b = dynamic_cast<BossController*>(enemy)) boss = b;
        }
    }
    ASSERT_NE(boss, nullptr);
    Striker* striker = scene.FindComponent<CharacterStriker>();
    ASSERT_NE(striker, nullptr);

    BigInteger before = boss->Hp();
    boss->Hit(*striker, boss->GetTransform().Position());
    EXPECT_EQ(before - boss->Hp(), atk);

    character->AuraSkill()->SetIson(true);
    Frames(1);
    ASSERT_TRUE(character->IsFullPower());
    before = boss->Hp();
    boss->Hit(*striker, boss->GetTransform().Position());
    EXPECT_EQ(before - boss->Hp(), atk * BigInteger(2));
    character->AuraSkill()->SetIson(false);
}

TEST_F(EndToEnd, AGradeUpOpensTheRewardPopupOnTheMainCanvas) {
    CharacterData& data = *character->CData;
    data.SetId(3);
    character->LevelUp();
    EXPECT_EQ(data.Id(), 4);
    GotchaPopup* popup = scene.FindComponent<GotchaPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(&popup->GetObject().Parent()->GetTransform(), &character->mainCanvas->GetTransform());
    Frames(5);  // the popup runs on the scene without faults
}

}  // namespace
}  // namespace pixling
