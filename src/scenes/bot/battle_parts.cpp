#include "scenes/bot/battle_parts.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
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
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/video/display.h"
#include "progression/gotcha_popup.h"
#include "progression/tutorial_manager.h"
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
        // The report judges a run by the player it played.
        char profile[64];
        std::snprintf(profile, sizeof profile, "visit_minutes:%g;ads:%d", options.visitSeconds / 60,
                      options.ads ? 1 : 0);
        recorder.Event(GetTime().time, "run", profile);
    }
    restPaidAt = GetTime().time;
    menus.crystal = crystal;
    menus.Attach(GetScene());
}

void BotPlayer::Account(const char* source) {
    if (!crystal) return;
    const BigInteger now = crystal->Value();
    if (crystalsSeen && now != lastCrystals) {
        const BigInteger change = now - lastCrystals;
        recorder.Event(GetTime().time, "crystal", std::string(source) + ":" + change.ToString());
    }
    lastCrystals = now;
    crystalsSeen = true;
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
    if (!wasAlive && holder->IsAlive) {
        recorder.Event(GetTime().time, "battle", std::to_string(wave));
    }
    if (wave > lastWave) {
        stats.wavesCleared += wave - lastWave;
        recorder.Event(GetTime().time, "wave", std::to_string(wave));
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

void BotPlayer::RecordFeatures() {
    // Each feature used is one line of events.csv, for the report's counts per day.
    const BattleStats& s = CurrentBattleStats();
    const int64_t now[kFeatures] = {s.hunts,     s.collectionClaims, s.achievementClaims,
                                    s.looksWorn, s.exchanges,        s.tutorialPopups,
                                    s.adsWatched};
    static constexpr const char* kNames[kFeatures] = {
        "hunt", "collection", "achievement", "look", "exchange", "tutorial", "ad"};
    for (size_t i = 0; i < kFeatures; ++i) {
        for (int64_t n = featuresSeen[i]; n < now[i]; ++n) {
            recorder.Event(GetTime().time, "feature", kNames[i]);
        }
        featuresSeen[i] = now[i];
    }
}

void BotPlayer::OnFrame() {
    BattleStats& stats = CurrentBattleStats();
    const int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    if (lastTicks != 0) stats.AddFrame(static_cast<double>(now - lastTicks) / 1e6);
    lastTicks = now;
    Observe();
    RecordFeatures();
    PayRestReward();
    Record();
    RecordAffordable();
    WatchForStall();
    if (!character || !holder) return;

    const float dt = GetTime().unscaledDeltaTime;
    // Whatever the field paid since the last frame: boss rewards, pots, fruits, the falling gift.
    Account("field");
    // A popup covers the field and pauses the game: read it a moment, then close it.
    if (GotchaPopup* popup = ShowingPopup()) {
        popupFor += dt;
        if (popupFor > 1.5f) ClosePopup(*popup, stats);
        return;
    }
    popupFor = 0;
    if (WatchAd(stats) || FirstDrag()) return;
    if (holder->IsAlive) {
        battleFor += dt;
        if (battleFor > kBattleSeconds && !holder->IsBoss() && holder->backButton &&
            holder->backButton->Interactable() &&
            holder->backButton->GetObject().ActiveInHierarchy()) {
            retreated = true;
            holder->backButton->Click();
            restartIn = kRestSeconds;
        }
    } else if (BattlesUnlocked()) {
        if (wasFighting) restartIn = kRestSeconds;  // gather the rain before the next battle
        restartIn -= dt;
        if (restartIn <= 0) {
            holder->retryButton->Click();
            battleFor = 0;
        }
    }
    wasFighting = holder->IsAlive;
    progression.Step(dt, holder->IsAlive, stats);
    Account("relics");
    shop.pixelsPayEvolution = evol && cData && cData->Id() + 1 < static_cast<int>(evol->size());
    buyIn -= dt;
    if (!shopping && menus.Step(dt, !holder->IsAlive, stats)) {
        Account(menus.Source());
    } else if (shopping || buyIn <= 0) {
        Buy();
        Account("shop");
    }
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
    // A new player's battle button stays locked until its tutorial; then it shows between
    // battles.
    const engine::Button* start = holder ? holder->retryButton : nullptr;
    return start && start->Interactable() && start->GetObject().ActiveInHierarchy();
}

void BotPlayer::ClosePopup(GotchaPopup& popup, BattleStats& stats) {
    popupFor = 0;
    if (auto* offer = dynamic_cast<AdPopup*>(&popup)) {
        // Without ads the falling gift's ad offer is turned down: an ad holds the game until
        // someone closes it.
        if (!CurrentBotRunOptions().ads && offer->noButton) {
            offer->noButton->Click();
            return;
        }
    }
    const bool tutorial = dynamic_cast<TutorialPopup*>(&popup) != nullptr;
    if (popup.okButton && popup.okButton->Interactable()) {
        popup.okButton->Click();
        if (tutorial) ++stats.tutorialPopups;
        Account(tutorial ? "tutorial" : "rewards");
    }
}

GotchaPopup* BotPlayer::ShowingPopup() {
    if (GotchaPopup* popup = GotchaPopup::Showing(GetScene())) return popup;
    // Tutorial popups come from their own pool, in front of everything.
    TutorialManager* tutorial = TutorialManager::instance;
    if (!tutorial || tutorial->OpenPopups() == 0) return nullptr;
    for (engine::Object* root : GetScene().Roots()) {
        for (TutorialPopup* popup : root->GetComponentsInChildren<TutorialPopup>()) {
            if (popup->GetObject().ActiveInHierarchy()) return popup;
        }
    }
    return nullptr;
}

namespace {

// The object of that name, shown or not: a search for a hidden one by Scene::Find would go
// through every object of the field on every frame and find nothing.
engine::Object* FindShownOrNot(const engine::Object& from, const std::string& name) {
    for (engine::Object* child : from.Children()) {
        if (child->Name() == name) return child;
        if (engine::Object* found = FindShownOrNot(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

bool BotPlayer::WatchAd(BattleStats& stats) {
    // A rewarded ad covers everything and pays once its length has passed and it is closed. Its
    // view is made with the screens; looked for again once a second while there is none.
    if (!adView && GetTime().frameCount >= nextAdViewSearch) {
        nextAdViewSearch = GetTime().frameCount + 60;
        for (engine::Object* root : GetScene().Roots()) {
            adView = root->Name() == "HouseAd" ? root : FindShownOrNot(*root, "HouseAd");
            if (adView) break;
        }
    }
    if (!adView || !adView->ActiveInHierarchy()) return false;
    for (engine::Button* close : adView->GetComponentsInChildren<engine::Button>()) {
        if (close->GetObject().Name() != "Close" || !close->Interactable()) continue;
        close->Click();
        ++stats.adsWatched;
        Account("ads");
    }
    return true;
}

bool BotPlayer::FirstDrag() {
    // The first start shows a hand over the field, and nothing else answers until the drag it
    // shows is made: the bot makes it through the lesson, as a finger on the screen does.
    engine::Object* lessonObject = character ? character->firstTutorial : nullptr;
    if (!lessonObject || !lessonObject->ActiveInHierarchy()) {
        if (!shotOnce) {
            shotOnce = true;
            recorder.Event(GetTime().time, "first_shot", "1");
        }
        return false;
    }
    auto* lesson = lessonObject->GetComponent<TheFirstTutorialController>();
    if (!lesson) return false;
    const engine::Vec2 from{360, 640};
    const engine::Vec2 to{360 - 60, 640 - 220};
    lesson->BeginDrag(from);
    lesson->Drag(engine::Vec2::Lerp(from, to, 0.5f));
    lesson->Drag(to);
    lesson->EndDrag();
    ++CurrentBattleStats().shots;
    return true;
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
    // A player aims at the body on screen: the contact box, which the pictures' body boxes set,
    // not the enemy's origin (a boss's body sits well away from it).
    const auto body = [](const EnemyController& enemy) {
        return enemy.cd && enemy.cd->Enabled() ? enemy.cd->WorldShape().center
                                               : enemy.GetTransform().Position();
    };
    std::optional<engine::Vec2> lowest;
    for (EnemyController* enemy : holder->children) {
        if (!enemy || !enemy->GetObject().ActiveInHierarchy()) continue;
        const engine::Vec2 at = body(*enemy);
        if (!lowest || at.y < lowest->y) lowest = at;
    }
    engine::Vec2 toward;
    if (lowest) {
        toward = (*lowest - character->GetTransform().Position()).Normalized();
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
