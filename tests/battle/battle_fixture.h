/*
 * Gives battle tests a scene that moves only when a test steps it. The BattleTest constructor
 * fills the sheets and registers the enemy templates, Build wires an EnemyHolder to them and to
 * the fakes, and Frames or Seconds then runs the battle. The holder gets pointers to the fixture's
 * own members, so a test steers the battle by changing a sheet, a variable or a fake, and reads
 * results from the same places. What a battle needs at its start, such as currentWave, is set
 * before Build.
 */
#pragma once
// A headless main field: an EnemyHolder with the enemy templates, small wave, box and boss
// sheets built in code, and fakes that write down what the battle asks of the particle
// controller, the sound channels and the character.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_links.h"
#include "battle/boss_controller.h"
#include "battle/boss_sheet.h"
#include "battle/box_sheet.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_holder.h"
#include "battle/enemy_templates.h"
#include "battle/wave_sheet.h"
#include "economy/evol_sheet.h"
#include "numbers/object_info_sheet.h"
#include "numbers/prefab_pool.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/ui/label.h"
#include "platform/video/sorting.h"

namespace pixling::testing {

struct Emitted {
    std::string kind;  // "hit", "coin", "pixel", "break", "bomb", "boss", "text", "crit"
    engine::Vec2 pos;
    // Comes from the battle only for "coin". The other numbers are fixed by FakeEffects (3 for a
    // hit, 30 for a pixel, 0 for texts), so checking them says nothing about the battle.
    int count = 0;
    std::string text;
};

class FakeEffects final : public FieldEffects {
public:
    std::vector<Emitted> emitted;
    // Handed out by Progress. The boss tests expect the character at scale 1 + progress after a
    // win, so 1.25 with this value.
    float progress = 0.25f;
    // Starts on, so a call of SetRain(false) leaves a visible change.
    bool rain = true;

    void EmitHitParticle(engine::Vec2 p) override { emitted.push_back({"hit", p, 3, {}}); }
    void EmitCoinParticle(engine::Vec2 p, int n) override { emitted.push_back({"coin", p, n, {}}); }
    void EmitPixelParticle(engine::Vec2 p) override { emitted.push_back({"pixel", p, 30, {}}); }
    void EmitBreakParticle(engine::Vec2 p) override { emitted.push_back({"break", p, 1, {}}); }
    void EmitBombParticle(engine::Vec2 p) override { emitted.push_back({"bomb", p, 1, {}}); }
    void EmitBossBreakParticle(engine::Vec2 p) override { emitted.push_back({"boss", p, 1, {}}); }
    void ShowText(const std::string& t, engine::Vec2 p, engine::Color) override {
        emitted.push_back({"text", p, 0, t});
    }
    void ShowCritText(const std::string& t, engine::Vec2 p, engine::Color) override {
        emitted.push_back({"crit", p, 0, t});
    }
    float Progress() const override { return progress; }
    void ValueUpdateParticles() override {}
    void SetRain(bool on) override { rain = on; }

    // Returns copies in the order they were emitted; a list taken earlier does not grow with later
    // effects, so ask again after more frames.
    std::vector<Emitted> Of(const std::string& kind) const {
        std::vector<Emitted> out;
        for (const Emitted& e : emitted)
            if (e.kind == kind) out.push_back(e);
        return out;
    }
};

class FakeSounds final : public BattleSounds {
public:
    std::vector<std::string> played;
    void PlayFX(const std::string& path, float) override { played.push_back(path); }
    // The "2:" prefix keeps the channels apart: Count with a bare path leaves out what played on
    // channel 2.
    void PlayFXChannel2(const std::string& path, float) override { played.push_back("2:" + path); }
    int Count(const std::string& path) const {
        int n = 0;
        for (const std::string& p : played) n += p == path;
        return n;
    }
};

class FakeStriker final : public engine::Component, public Striker {
public:
    BigInteger damage = BigInteger(10);
    BigInteger atk = BigInteger(10);
    bool fullPower = false;
    bool changing = false;

    BigInteger Damage() override { return damage; }
    // Strictly above: with both at 10 a plain hit is not critical, while a doubled one of 20 is.
    bool IsCritical(const BigInteger& d) override { return d > atk; }
    bool IsFullPower() const override { return fullPower; }
    engine::Object& Body() override { return GetObject(); }
    void SetChanging(bool c) override { changing = c; }
};

class BattleTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    BattleTest() {
        engine::SortingLayers::Define({"Default", "Enemy"});
        // Waves 0 to 5 all have 1000 hp, so expected values are easy to work out.
        for (int i = 0; i < 6; ++i) {
            WaveSheetData row;
            row.SetWave(i);
            row.SetPatternlength(1);
            row.SetHP("1000");
            waves.Add(row);
        }
        BoxSheetData box;
        box.SetPattern({0, 0, 1, 0, 0});
        box.SetWeight(1);
        boxes.Add(box);
        // The only boss: it comes at wave index 3 with 1000 * 3 = 3000 hp, gives 10 seconds to
        // beat it and pays 250 crystals. Tests that raise bossLevel past 0 still fight this row.
        BossSheetData boss;
        boss.SetTime(10);
        boss.SetHp(3);
        boss.SetWave(3);
        boss.SetBOSSREWARD(BossReward::crystal);
        boss.SetRewardid(250);
        bosses.Add(boss);
        for (int i = 0; i < 3; ++i) {
            EvolData form;
            form.SetPos({0, 0.1f, 1, 0.8f});
            evol.Add(form);
        }
        // A single object, so 0 is the only pet reward id that exists here.
        objects.Add(ObjectInfoSheetData{});

        // Filled by position. The first five pointers share one type, so swapping two of them
        // would still compile and feed the battle the wrong variable.
        assets = {&currentWave, &bossLevel, &sunnyDay, &softFeeling, &fullHouse,
                  &bosses,      &waves,     &evol,     &objects,     &crystal};
        // Has to come before Build, because the holder and SpawnFrom refer to the templates by
        // name.
        RegisterEnemyTemplates(content, assets);
    }

    // Builds the holder and the character; the holder's first frame makes its pools.
    void Build() {
        // All fields are set inside this one callback, so the holder is fully wired before its
        // first frame runs below.
        scene.Build([&] {
            engine::Object* root = scene.CreateObject("EnemyHolder");
            holder = root->AddComponent<EnemyHolder>();
            // Reads the member at each call, so a test can change visualId after Build.
            holder->hooks.visualId = [this] { return visualId; };
            holder->hooks.showReward = [this](const RewardPopupInfo& info) {
                rewards.push_back(info);
            };
            holder->pc = &effects;
            holder->sounds = &sounds;
            holder->boxPrefab = EnemyPrefabs::kBox;
            holder->bombPrefab = EnemyPrefabs::kBomb;
            holder->pixelPrefab = EnemyPrefabs::kPixel;
            holder->presentPrefab = EnemyPrefabs::kPresent;
            holder->fastPrefab = EnemyPrefabs::kFast;
            holder->bossPrefab = EnemyPrefabs::kBoss;
            holder->boxDB = &boxes;
            holder->waveDB = &waves;
            holder->bossDB = &bosses;
            holder->t = &clock;
            holder->ValuePerCoin = &valuePerCoin;
            holder->currentWave = &currentWave;
            holder->bossLevel = &bossLevel;
            holder->waveText = scene.CreateObject("WaveText")->AddComponent<engine::Label>();
            engine::Object* c = scene.CreateObject("Character");
            character = c->AddComponent<FakeStriker>();
            holder->character = character;
        });
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    // Adding a half rounds to the nearest frame, where the cast alone would drop a frame if the
    // float product fell just short of a whole number: 9.7 seconds is 582 frames, 1.1 seconds is
    // 66.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // An ordinary enemy taken from the holder's pool, alive with `hp`.
    EnemyController* Spawn(const char* hp = "1000") {
        engine::Object* made = holder->BoxPool()->GetObject();
        auto* enemy = made->GetComponent<EnemyController>();
        // Listed by hand, since no StartBattle has put this enemy among the holder's children.
        holder->children.push_back(enemy);
        enemy->ResetInfo(BigInteger(hp));
        return enemy;
    }
    // Makes an enemy of the named template directly under the holder, without a pool, always with
    // 1000 hp. The template must carry an EnemyController, as the result is used unchecked.
    EnemyController* SpawnFrom(const char* prefab) {
        engine::Object* made = scene.Instantiate(prefab, &holder->GetObject());
        auto* enemy = made->GetComponent<EnemyController>();
        holder->children.push_back(enemy);
        enemy->ResetInfo(BigInteger("1000"));
        return enemy;
    }

    // Declared ahead of scene together with wallClock, because the scene's constructor takes both.
    engine::Content content;
    engine::FixedClock wallClock;
    WaveSheet waves;
    BoxSheet boxes;
    BossSheet bosses;
    Evol evol;
    ObjectInfoSheet objects;
    IntegerVariable currentWave, bossLevel, sunnyDay, softFeeling, fullHouse;
    BigIntegerVariable crystal, valuePerCoin;
    Timer clock;
    EnemyAssets assets;
    FakeEffects effects;
    FakeSounds sounds;
    // Each popup the holder asked for, oldest first.
    std::vector<RewardPopupInfo> rewards;
    int32_t visualId = 0;
    // Last, so it ends before the assets its objects point at.
    engine::Scene scene{content, wallClock};
    // Null until Build has run, and so is character; both belong to objects of the scene, so tests
    // must not delete them.
    EnemyHolder* holder = nullptr;
    FakeStriker* character = nullptr;
};

}  // namespace pixling::testing
