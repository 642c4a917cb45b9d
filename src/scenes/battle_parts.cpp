/*
 * Runs a training battle in which the character's contacts wear enemies down, broken enemies pay
 * pixels, and enough pixels evolve the creature. Starting a wave fills the enemy list and each
 * enemy's break callback shrinks it; an empty list wins the wave, an expired timer loses it. The
 * evolution check is tied to the waves only through the pixel counter. The bot starts waves, aims
 * by the same enemy list and feeds drags and taps to the character, while every part adds to the
 * shared battle statistics.
 */
#include "scenes/battle_parts.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "battle/character_controller.h"
#include "battle/wave_sheet.h"
#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/motion/tween.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/label.h"
#include "platform/video/animator.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "platform/video/sprite_renderer.h"
#include "scenes/battle_stats.h"

namespace pixling {

// ---- enemy

void TrainingEnemy::OnContactBegin(const engine::Contact& contact) {
    // A target already at zero ignores further contacts, so its reward cannot be paid twice.
    if (hp <= BigInteger(0) || !contact.otherObject) return;
    auto* character = contact.otherObject->GetComponent<CharacterController>();
    if (!character) return;
    ++CurrentBattleStats().hits;
    hp = hp - character->Damage();
    engine::PunchScale(GetObject(), {0.15f, 0.15f}, 0.2f, 6, 0.8f);
    // Kept last because the handler takes this object out of the scene.
    if (hp <= BigInteger(0) && onBreak) onBreak(*this);
}

// ---- waves

void TrainingWaves::StartBattle() {
    // Repeated calls during a battle do nothing, and Spawn relies on the sheet having at least one
    // row.
    if (inBattle || !waveDB || waveDB->dataArray.empty()) return;
    inBattle = true;
    // Cancels a pending automatic start when the battle is begun by hand during the pause.
    restartIn = -1;
    timeLeft = IsBossWave() ? kBossSeconds : kWaveSeconds;
    if (startButton) startButton->SetActive(false);
    Spawn();
    ShowWave();
}

void TrainingWaves::Spawn() {
    // Waves past the end of the sheet reuse its last row: with 50 rows, wave index 70 reads row
    // 49.
    const size_t row =
        std::min<size_t>(static_cast<size_t>(currentWave), waveDB->dataArray.size() - 1);
    const WaveSheetData& data = *waveDB->dataArray[row];
    const BigInteger hp(data.HP());
    const bool boss = IsBossWave();
    // Twice the pattern length, held between 3 and 12: a length of 1 gives 3 enemies, 4 gives 8, 9
    // gives 12.
    const int count = boss ? 1 : std::clamp(data.Patternlength() * 2, 3, 12);
    engine::Scene& scene = GetScene();
    engine::Random& random = scene.GetRandom();
    // The look changes every ten waves and repeats after forty: index 37 gives 3, index 40 gives 0
    // again.
    const int kind = currentWave / 10 % 4;
    for (int i = 0; i < count; ++i) {
        engine::Object* enemy = scene.CreateObject(boss ? "Boss" : "Enemy");
        enemy->SetTag("Enemy");
        const engine::Vec2 at = boss ? engine::Vec2{0, (fieldMin.y + fieldMax.y) * 0.5f}
                                     : engine::Vec2{random.Range(fieldMin.x, fieldMax.x),
                                                    random.Range(fieldMin.y, fieldMax.y)};
        enemy->GetTransform().SetLocalPosition(at);
        const float size = boss ? 2.4f : 1.0f;
        enemy->GetTransform().SetLocalScale({size, size});
        auto* sprite = enemy->AddComponent<engine::SpriteRenderer>();
        sprite->SetSortingLayer("Default");
        auto* anim = enemy->AddComponent<engine::Animator>();
        anim->SetController("AnimatorController/EnemyBox" + std::to_string(kind));
        anim->SetFloat("Blend", static_cast<float>(currentWave % 4) * 0.2f);
        enemy->AddComponent<engine::BoxCollider>(engine::Vec2{0.9f, 0.9f});
        auto* target = enemy->AddComponent<TrainingEnemy>();
        target->boss = boss;
        // With 100 in the sheet, a normal enemy has 100 hit points and pays 300; a boss has 2500
        // and pays 9000.
        target->hp = boss ? hp * BigInteger(25) : hp;
        target->reward = (boss ? hp * BigInteger(30) : hp) * BigInteger(3);
        // The enemy leaves the list before it is destroyed, so EndWave never destroys it a second
        // time and the empty test sees only those still standing.
        target->onBreak = [this](TrainingEnemy& broken) {
            if (pixel) pixel->SetValue(pixel->Value() + broken.reward);
            if (broken.boss) ++CurrentBattleStats().bossesBeaten;
            engine::Object* object = &broken.GetObject();
            enemies.erase(std::remove(enemies.begin(), enemies.end(), object), enemies.end());
            GetScene().Destroy(object);
            if (enemies.empty() && inBattle) EndWave(true);
        };
        enemy->GetTransform().SetLocalScale({0.1f, 0.1f});
        engine::ScaleTo(*enemy, size, 0.4f);
        enemies.push_back(enemy);
    }
}

void TrainingWaves::EndWave(bool cleared) {
    inBattle = false;
    for (engine::Object* enemy : enemies) GetScene().Destroy(enemy);
    enemies.clear();
    if (cleared) {
        ++CurrentBattleStats().wavesCleared;
        ++currentWave;
        restartIn = 2.5f;  // the next wave follows on its own
    } else {
        ++CurrentBattleStats().wavesLost;
        // A loss on the first wave stays at index 0. Losing the boss at index 4 goes back to index
        // 3, a normal wave.
        currentWave = std::max(0, currentWave - 1);
        if (startButton) startButton->SetActive(true);
    }
    CurrentBattleStats().wave = currentWave;
    ShowWave();
}

void TrainingWaves::ShowWave() {
    if (!waveText) return;
    std::string text = "WAVE " + std::to_string(currentWave + 1);
    if (inBattle) {
        text += IsBossWave() ? "  <color=#ff6a6a>BOSS</color>" : "";
        text += "  " + std::to_string(static_cast<int>(timeLeft)) + "s";
    }
    waveText->SetText(text);
}

void TrainingWaves::OnFrame() {
    const float dt = GetTime().deltaTime;
    // A negative value means no start is pending. When the pause runs out, the new battle's timer
    // already loses this frame's time below.
    if (restartIn >= 0) {
        restartIn -= dt;
        if (restartIn < 0) StartBattle();
    }
    if (!inBattle) return;
    const int before = static_cast<int>(timeLeft);
    timeLeft -= dt;
    if (timeLeft <= 0) {
        EndWave(false);
        return;
    }
    // The text shows whole seconds, so it is rebuilt only when that number changes.
    if (static_cast<int>(timeLeft) != before) ShowWave();
}

// ---- evolution

void EvolutionCheck::OnFrame() {
    if (GetTime().frameCount % 6 != 0 || !pixel || !CData || !evolDB) return;
    const int32_t id = CData->Id();
    // The last row has nothing to evolve into: with 10 rows, ids 0 to 8 pass and 9 stops here.
    if (id < 0 || static_cast<size_t>(id) + 1 >= evolDB->dataArray.size()) return;
    const BigInteger need(evolDB->dataArray[id]->Need());
    CurrentBattleStats().pixels = pixel->Value().ToString();
    if (counterText)
        counterText->SetText(pixel->SValue() + " / " + BigInteger(need).ToShortString());
    // Nothing is paid while a change is still running. One check pays for one evolution at most,
    // and any surplus stays on the counter.
    if (pixel->Value() < need || !CData->Connected || CData->Connected->IsChanging()) return;
    pixel->SetValue(pixel->Value() - need);
    CData->Connected->LevelUp();
    ++CurrentBattleStats().evolutions;
    CurrentBattleStats().evolutionId = CData->Id();
}

// ---- bot

void BotPlayer::OnFrame() {
    BattleStats& stats = CurrentBattleStats();
    const int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    // Wall time between frames, in milliseconds where the steady clock counts nanoseconds. The
    // first frame has no predecessor and is not counted.
    if (lastTicks != 0) stats.AddFrame(static_cast<double>(now - lastTicks) / 1e6);
    lastTicks = now;
    stats.gameSeconds = GetTime().time;
    const int64_t minute = static_cast<int64_t>(GetTime().time / 60);
    if (minute != lastMinute) {
        lastMinute = minute;
        stats.residentKilobytes.push_back(ResidentKilobytes());
    }
    if (!character || !waves) return;

    // This also cuts short the pause after a cleared wave, since StartBattle does not wait for it.
    if (!waves->InBattle()) waves->StartBattle();
    if (aimFrames >= 0) {
        // Drag in a few steps, as a finger would, then let go.
        const float t = 1.0f - static_cast<float>(aimFrames) / 6.0f;
        character->WhileDrag(engine::Vec2::Lerp(dragFrom, dragTo, std::min(t, 1.0f)));
        // The count runs from 6 down to 0, so t goes from 0 through 0.5 at 3 to 1, and the release
        // comes only at the full pull.
        if (aimFrames-- == 0) {
            character->EndDrag();
            ++stats.shots;
            aimFrames = -1;
        }
        return;
    }
    nextShotIn -= GetTime().unscaledDeltaTime;
    if (nextShotIn > 0) return;
    engine::Random& random = GetScene().GetRandom();
    if (random.Range(0, 10) == 0) {
        // A tap stops the character where it is.
        const engine::Vec2 at{360, 400};
        character->PointerDown(at);
        character->PointerUp(at, 10);
        ++stats.taps;
        nextShotIn = 0.3f;
        return;
    }
    Aim();
    // Set even if Aim found no enemy and began no drag; the bot then waits out the interval before
    // looking again.
    nextShotIn = random.Range(1.2f, 3.0f);
}

void BotPlayer::Aim() {
    const std::vector<engine::Object*>& enemies = waves->Enemies();
    if (enemies.empty()) return;
    const engine::Object* lowest =
        *std::min_element(enemies.begin(), enemies.end(), [](auto* a, auto* b) {
            return a->GetTransform().Position().y < b->GetTransform().Position().y;
        });
    const engine::Vec2 toward =
        (lowest->GetTransform().Position() - character->GetTransform().Position()).Normalized();
    // A slingshot pull points away from the target; the swipe control points at it.
    const float length = character->maxDrag * GetScene().GetRandom().Range(0.6f, 1.2f);
    dragFrom = {360, 640};
    // The sign of direction picks the control style. For a target straight along negative y and a
    // length of 100, direction 1 ends the drag at (360, 740) and -1 at (360, 540).
    dragTo = dragFrom - toward * (length * static_cast<float>(character->direction));
    character->PointerDown(dragFrom);
    character->StartDrag(dragFrom);
    aimFrames = 6;
}

}  // namespace pixling
