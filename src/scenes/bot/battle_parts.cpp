#include "scenes/bot/battle_parts.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "battle/character_controller.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_holder.h"
#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "numbers/ability_sheet.h"
#include "numbers/value_assets.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/video/display.h"
#include "progression/gotcha_popup.h"
#include "scenes/bot/battle_stats.h"
#include "services/ad_popup.h"

namespace pixling {

void BotPlayer::OnStart() {
    lastWave = holder && holder->currentWave ? holder->currentWave->Value() : 0;
    lastId = cData ? cData->Id() : 0;
    // A run that starts from a kept save reports where it is even if it never evolves or
    // clears a wave.
    BattleStats& stats = CurrentBattleStats();
    stats.evolutionId = lastId;
    stats.wave = lastWave;
    const BotRunOptions& options = CurrentBotRunOptions();
    if (!options.reportDir.empty()) {
        std::string error;
        if (!recorder.Open(options.reportDir, error)) {
            engine::Log::Error("bot: " + error);
            if (app) app->Quit(1);
        }
    }
    restPaidAt = GetTime().time;
}

void BotPlayer::OnDestroy() {
    recorder.Close();
}

BigInteger BotPlayer::NextEvolutionNeed() const {
    if (!evol || !cData || cData->Id() < 0 || static_cast<size_t>(cData->Id()) >= evol->size()) {
        return BigInteger(0);
    }
    return BigInteger((*evol)[static_cast<size_t>(cData->Id())].Need());
}

BigInteger BotPlayer::DamageThisFrame() {
    // Damage is read off the enemies' taken damage; a pooled enemy that starts again at zero
    // counts from there.
    BigInteger total;
    std::vector<std::pair<const EnemyController*, BigInteger>> seen;
    for (const EnemyController* enemy : holder ? holder->children : decltype(holder->children){}) {
        if (!enemy || !enemy->GetObject().ActiveInHierarchy()) continue;
        const BigInteger& now = enemy->GivenDamage();
        BigInteger before;
        for (const auto& [who, damage] : damageSeen) {
            if (who == enemy) before = damage;
        }
        if (now > before) total += now - before;
        seen.emplace_back(enemy, now);
    }
    damageSeen = std::move(seen);
    return total;
}

void BotPlayer::PayRestReward() {
    // At the end of a visit the player leaves until the next half day and comes back to what
    // the game pays for the time away: whole hours (at most a day) times the need of the
    // current evolution row / 100. The game's clock does not run while away.
    const double visit = CurrentBotRunOptions().visitSeconds;
    const double now = GetTime().time;
    if (visit <= 0 || now - restPaidAt < visit || !pixel || !cData) return;
    restPaidAt = now;
    const double away = std::max(0.0, BotRunOptions::kVisitEvery - visit);
    awaySeconds += away;
    const int64_t hours = std::min<int64_t>(24, static_cast<int64_t>(away / 3600));
    if (hours < 1 || cData->Id() == 0) return;
    const BigInteger reward = BigInteger(hours) * (NextEvolutionNeed() / BigInteger(100));
    pixel->SetValue(pixel->Value() + reward);
    recorder.Event(now, "rest_reward", reward.ToString());
}

void BotPlayer::Record() {
    if (!recorder.IsOpen()) return;
    ProgressSample sample;
    sample.time = GetTime().time;
    sample.form = cData ? cData->Id() : 0;
    sample.wave = lastWave;
    if (pixel) sample.pixels = pixel->Value();
    if (coins) sample.coins = coins->Value();
    if (crystal) sample.crystals = crystal->Value();
    sample.nextEvolution = NextEvolutionNeed();
    sample.damage = DamageThisFrame();
    sample.purchases = CurrentBattleStats().upgrades;
    sample.awaySeconds = awaySeconds;
    recorder.Frame(sample);
}

void BotPlayer::RecordAffordable() {
    // What a player could buy with what is held, whatever the bot itself is saving for: the
    // report's "something affordable" target is measured on this, not on the bot's purchases.
    if (!recorder.IsOpen()) return;
    const int now = shop.AnythingAffordable() ? 1 : 0;
    if (now == affordable) return;
    affordable = now;
    recorder.Event(GetTime().time, "affordable", std::to_string(now));
}

void BotPlayer::Observe() {
    BattleStats& stats = CurrentBattleStats();
    stats.gameSeconds = GetTime().time;
    const int64_t minute = static_cast<int64_t>(GetTime().time / 60);
    if (minute != lastMinute) {
        lastMinute = minute;
        stats.residentKilobytes.push_back(ResidentKilobytes());
        stats.sceneObjects.push_back(static_cast<int64_t>(GetScene().ObjectCount()));
    }
    if (pixel) stats.pixels = pixel->Value().ToString();
    if (coins) stats.coins = coins->Value().ToString();
    if (cData && cData->Id() != lastId) {
        stats.evolutions += cData->Id() > lastId ? cData->Id() - lastId : 0;
        lastId = cData->Id();
        stats.evolutionId = lastId;
        recorder.Event(GetTime().time, "evolution", std::to_string(lastId));
    }
    if (!holder || !holder->currentWave) return;
    const int32_t wave = holder->currentWave->Value();
    if (wave > lastWave) {
        stats.wavesCleared += wave - lastWave;
        if (wasBoss) ++stats.bossesBeaten;
        if (bossTry) recorder.Event(GetTime().time, "boss_win", std::to_string(lastWave));
        bossTry = false;
    }
    if (holder->IsAlive && holder->IsBoss() && !bossTry) {
        bossTry = true;
        recorder.Event(GetTime().time, "boss_try", std::to_string(wave));
    }
    if (!holder->IsAlive && bossTry) {
        recorder.Event(GetTime().time, "boss_lost", std::to_string(wave));
        bossTry = false;
    }
    if (wasAlive && !holder->IsAlive && wave <= lastWave && !retreated) ++stats.wavesLost;
    if (!holder->IsAlive) retreated = false;
    lastWave = wave;
    stats.wave = wave;
    wasAlive = holder->IsAlive;
    wasBoss = holder->IsAlive && holder->IsBoss();
}

void BotPlayer::OnFrame() {
    BattleStats& stats = CurrentBattleStats();
    const int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    if (lastTicks != 0) stats.AddFrame(static_cast<double>(now - lastTicks) / 1e6);
    lastTicks = now;
    Observe();
    PayRestReward();
    Record();
    RecordAffordable();
    WatchForStall();
    if (!character || !holder) return;

    const float dt = GetTime().unscaledDeltaTime;
    // A reward popup covers the field and pauses the game: read it a moment, then press OK.
    if (GotchaPopup* popup = GotchaPopup::Showing(GetScene())) {
        popupFor += dt;
        // The falling gift's ad offer is turned down: the bot plays without ads, and an ad
        // holds the game until someone closes it.
        auto* offer = dynamic_cast<AdPopup*>(popup);
        if (popupFor > 1.5f && offer && offer->noButton) {
            offer->noButton->Click();
            popupFor = 0;
        } else if (popupFor > 1.5f && popup->okButton) {
            popup->okButton->Click();
            popupFor = 0;
        } else if (popupFor > 5) {
            popup->SelfDestroy();  // a popup without its button must not hold the game
            popupFor = 0;
        }
        return;
    }
    if (holder->IsAlive) {
        battleFor += dt;
        if (battleFor > kBattleSeconds && !holder->IsBoss()) {
            retreated = true;
            holder->WaveLose(false);
            restartIn = kRestSeconds;
        }
    } else if (BattlesUnlocked()) {
        if (wasFighting) restartIn = kRestSeconds;  // gather the rain before the next battle
        restartIn -= dt;
        if (restartIn <= 0) {
            holder->StartBattle();
            battleFor = 0;
        }
    }
    wasFighting = holder->IsAlive;
    progression.Step(dt, holder->IsAlive, stats);
    buyIn -= dt;
    if (shopping || (buyIn <= 0 && BattlesUnlocked())) Buy();  // upgrades pay off in battle
    if (aimFrames >= 0) {
        // Drag in a few steps, as a finger would, then let go.
        const float t = 1.0f - static_cast<float>(aimFrames) / static_cast<float>(dragFrames);
        character->WhileDrag(engine::Vec2::Lerp(dragFrom, dragTo, std::min(t, 1.0f)));
        if (aimFrames-- == 0) {
            character->EndDrag();
            ++stats.shots;
            aimFrames = -1;
        }
        return;
    }
    nextShotIn -= dt;
    if (nextShotIn > 0) return;
    engine::Random& random = GetScene().GetRandom();
    if (random.Range(0, 10) == 0) {
        // A tap stops the character where it is.
        const engine::Vec2 at{360, 400};
        character->PointerDown(at);
        character->PointerUp(at, engine::EventSystem::kDefaultDragThreshold);
        ++stats.taps;
        nextShotIn = 0.3f;
        return;
    }
    Aim();
    nextShotIn = random.Range(0.8f, 2.2f);
}

bool BotPlayer::BattlesUnlocked() const {
    // A new player's battle button stays locked until the first evolution; the rain alone pays
    // for it, and a battle would stop the rain.
    return !cData || cData->Id() >= 1 ||
           (holder && holder->currentWave && holder->currentWave->Value() > 0);
}

void BotPlayer::WatchForStall() {
    // Game time that stands still for ten minutes of frames means something holds the game:
    // end the run with a clear failure instead of spinning until someone notices.
    const double now = GetTime().time;
    if (now != lastGameTime) {
        lastGameTime = now;
        stalledFrames = 0;
        return;
    }
    if (++stalledFrames < kStallFrames) return;
    engine::Log::Error("bot: game time has not moved for " + std::to_string(kStallFrames) +
                       " frames; the run ends");
    if (app) app->Quit(1);
    stalledFrames = 0;
}

void BotPlayer::Buy() {
    shopping = true;
    const int result = shop.Step();
    if (result == BotShopper::kWorking) return;
    shopping = false;
    if (result == BotShopper::kNothing) {
        buyIn = 1;
        return;
    }
    // Right after a purchase the next one is looked for soon, as a player taps on down a list.
    buyIn = 0.25f;
    BattleStats& stats = CurrentBattleStats();
    ++stats.upgrades;
    ++stats.purchases[static_cast<size_t>(result)];
    recorder.Event(GetTime().time, "purchase", BotShopper::kListNames[result]);
}

void BotPlayer::Aim() {
    const engine::Transform* lowest = nullptr;
    for (EnemyController* enemy : holder->children) {
        if (!enemy || !enemy->GetObject().ActiveInHierarchy()) continue;
        const engine::Transform& t = enemy->GetTransform();
        if (!lowest || t.Position().y < lowest->Position().y) lowest = &t;
    }
    engine::Vec2 toward;
    if (lowest) {
        toward = (lowest->Position() - character->GetTransform().Position()).Normalized();
    } else {
        // No enemy: fly about to sweep the rain into the magnet.
        const float angle = GetScene().GetRandom().Range(0.0f, 6.2831853f);
        toward = {std::cos(angle), std::sin(angle)};
    }
    // A slingshot pull points away from the target; the swipe control points at it.
    const float length = character->maxDrag * GetScene().GetRandom().Range(0.6f, 1.2f);
    dragFrom = {360, 640};
    dragTo = dragFrom - toward * (length * static_cast<float>(character->direction));
    character->PointerDown(dragFrom);
    character->StartDrag(dragFrom);
    // At a window the drag lasts long enough to be seen; headless it is quick.
    dragFrames = engine::Display::Current().Windowed() ? 30 : 6;
    aimFrames = dragFrames;
}

}  // namespace pixling
