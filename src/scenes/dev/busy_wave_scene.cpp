/*
 * Runs the bot's game with a driver that keeps battle, rain and particle bursts going at a heavy
 * load. The builder raises the rain ability to its top level, builds the game and then adds the
 * driver. The driver reaches the game through the static instances of the enemy holder and the
 * particle controller, and does nothing while either is null. New rows and bursts are held back by
 * limits on the living enemies and particles.
 */
#include "scenes/dev/busy_wave_scene.h"

#include "battle/enemy_controller.h"
#include "battle/enemy_holder.h"
#include "economy/particle_controller.h"
#include "numbers/ability_sheet.h"
#include "numbers/number_sheets.h"
#include "numbers/value_assets.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/particles/particle_emitter.h"
#include "platform/particles/particle_world.h"
#include "scenes/main/main_scene.h"

namespace pixling {
namespace {

// Keeps the field busy: battle on, rains falling, rows following rows, bursts of coins.
class BusyWaveDriver : public engine::Component {
protected:
    void OnStart() override {
        EnemyHolder* holder = EnemyHolder::instance;
        ParticleController* pc = ParticleController::instance;
        if (!holder || !pc) return;
        holder->currentWave->value = kBusyWave;
        // Code that searches by the killer tag no longer finds this line, though the object stays
        // in the scene.
        if (engine::Object* line = GetScene().FindWithTag(EnemyController::kKillerTag)) {
            line->SetTag("Untagged");
        }
        pc->coinPS->SetMaxParticles(8000);
        pc->pixelPS->SetMaxParticles(3000);
    }

    void OnFrame() override {
        EnemyHolder* holder = EnemyHolder::instance;
        ParticleController* pc = ParticleController::instance;
        if (!holder || !pc) return;
        const int64_t frame = GetTime().frameCount;
        // The driver starts a battle during the first ten frames at most; it does not restart one
        // that ends later.
        if (!holder->IsAlive && frame < 10) holder->StartBattle();
        if (holder->IsAlive && holder->OnWave && holder->wave.empty() && frame - lastRows > 30 &&
            holder->children.size() < kBusyMostEnemies) {
            holder->Generate();
            lastRows = frame;
        }
        // The holder stops the rain for a battle; here it keeps falling.
        if (!pc->basicRain->IsPlaying()) pc->basicRain->Play();
        if (!pc->skillRain->IsPlaying()) pc->skillRain->Play();
        // Every sixth frame the burst moves one unit left: frames 6, 12 and 18 give x = 3, 2 and
        // 1, and frame 42 gives -3. Pixels come out at the mirrored x.
        if (frame % 6 == 0 && AliveParticles(GetScene()) < kBusyParticles) {
            const float x = static_cast<float>(frame % 7) - 3;
            pc->EmitCoinParticle({x, 1}, 200);
            pc->EmitPixelParticle({-x, 2});
        }
    }

private:
    int64_t lastRows = 0;
};

}  // namespace

// Counts all emitters, so the rains use up part of the driver's particle limit too. Null entries
// in the list are skipped.
size_t AliveParticles(engine::Scene& scene) {
    size_t alive = 0;
    for (engine::ParticleEmitter* e : scene.GetSystem<engine::ParticleWorld>().Emitters()) {
        if (e) alive += e->AliveCount();
    }
    return alive;
}

void BuildBusyWaveScene(engine::Scene& scene, engine::Application& app) {
    engine::Content& content = scene.GetContent();
    RegisterNumberSheets(content);
    auto* abilities = content.Get<AbilitySheet>(AbilitySheetData::kSheetPath);
    AbilitySheetData* rate = abilities->FindWithType(AbilityType::RainingFrequency);
    // Set before the game is built, so whatever reads the level during the build already sees the
    // highest one.
    rate->SetLevel(rate->Maxlevel());
    BuildBotGame(scene, app);
    scene.CreateObject("BusyWaveDriver")->AddComponent<BusyWaveDriver>();
}

}  // namespace pixling
