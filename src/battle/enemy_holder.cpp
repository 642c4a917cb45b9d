/*
 * Runs the battle as a loop over frames. While IsAlive is set and OnWave is not, OnFrame calls
 * Generate, which starts the spawning routine or brings out a boss. Spawned enemies are listed in
 * children; when a dying one leaves both children and wave empty, WaveClear raises the wave index
 * and drops OnWave, so a later frame starts the next wave. WaveLose ends a running battle: it
 * stops the routine, removes the enemies and darkens the screen before the fight button returns. A
 * hunt borrows the same flags without moving the index.
 */
#include "battle/enemy_holder.h"

#include <algorithm>

#include "battle/boss_sheet.h"
#include "battle/box_sheet.h"
#include "battle/enemy_controller.h"
#include "battle/wave_sheet.h"
#include "numbers/game_events.h"
#include "numbers/object_info_sheet.h"
#include "numbers/prefab_pool.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/motion/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "presentation/text_format.h"

namespace pixling {

EnemyHolder* EnemyHolder::instance = nullptr;

void EnemyHolder::OnCreate() {
    instance = this;
}

void EnemyHolder::OnDestroy() {
    // A newer holder may have taken the slot already, so only the current one clears it.
    if (instance == this) instance = nullptr;
}

void EnemyHolder::OnStart() {
    children.clear();
    wave.clear();
    engine::Scene& scene = GetScene();
    auto pool = [&](const std::string& prefab) {
        return std::make_unique<PrefabPool>(scene, prefab, &GetObject());
    };
    boxPool = pool(boxPrefab);
    bombPool = pool(bombPrefab);
    pixelPool = pool(pixelPrefab);
    presentPool = pool(presentPrefab);
    fastPool = pool(fastPrefab);
    bossPool = pool(bossPrefab);

    int32_t now = t ? t->CurrentTime() : 0;
    for (GenTimer& timer : timers) {
        timer.lastGen = now;
        timer.nextGen = now + timer.genGap;
    }
    if (retryButton) retryButton->onClick.AddListener([this] { StartBattle(); });
    if (backButton) backButton->onClick.AddListener([this] { WaveLose(false); });
    ShowButton(backButton, false);
    SetWaveText("");
    UpdateCoinValue();
    // A player whose battle is open starts on a battle field.
    const bool open =
        hooks.battleOpen ? hooks.battleOpen() : hooks.expLevel && hooks.expLevel() > 11;
    if (open) hooks.Tutorial(TutorialParamEnum::battleEnd);
}

void EnemyHolder::OnFrame() {
    if (IsAlive && !OnWave && !(hooks.holdNextWave && hooks.holdNextWave())) Generate();
}

// Needs a wave sheet with at least one row, as size() - 1 wraps round on an empty one. With 50
// rows, a stored 60 reads row 49 and -1 reads row 0.
const WaveSheetData& EnemyHolder::CurrentWaveData() const {
    // A stored index beyond a shorter wave sheet plays its last wave rather than failing.
    size_t last = waveDB->size() - 1;
    int32_t index = currentWave ? currentWave->value : 0;
    return (*waveDB)[std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, last)];
}

bool EnemyHolder::IsBoss() const {
    return bossDB && bossDB->size() > 0 && bossDB->IsBossWave(CurrentWaveData().Wave());
}

bool EnemyHolder::IsLastWave() const {
    return CurrentWaveData().Wave() + 1 >= static_cast<int32_t>(waveDB->size());
}

void EnemyHolder::UpdateCoinValue() {
    int32_t index = currentWave ? currentWave->value : 0;
    particleCount = EnemyController::CoinsForWave(index);
    // At wave index 5 an ordinary enemy pays 10 coins, so 300 HP makes one coin worth 30.
    if (ValuePerCoin) ValuePerCoin->SetValue(BigInteger(CurrentWaveData().HP()) / particleCount);
    // The collecting handlers keep the worth of one coin: they must learn the new one.
    if (pc) pc->ValueUpdateParticles();
}

void EnemyHolder::PlayFX(const std::string& path, float volume) const {
    if (sounds) sounds->PlayFX(path, volume);
}

void EnemyHolder::ShowButton(engine::Button* button, bool shown) {
    if (button) button->GetObject().SetActive(shown);
}

void EnemyHolder::ShowBattleButtons() {
    ShowButton(retryButton, !IsAlive && !fadingAfterLoss);
    ShowButton(backButton, IsAlive);
}

void EnemyHolder::SetWaveText(const std::string& text) {
    captionKey.clear();
    if (waveText) waveText->SetText(text);
}

void EnemyHolder::ShowCaption(std::string key, int number) {
    std::string text = hooks.Text(key);
    if (number > 0) text = FormatText(text, {std::to_string(number)});
    SetWaveText(text);
    // Set after SetWaveText, which clears the key. ResetWaveText passes this same member as the
    // argument, so the key has to be taken by value.
    captionKey = std::move(key);
    captionNumber = number;
}

void EnemyHolder::ResetWaveText() {
    if (!captionKey.empty()) ShowCaption(captionKey, captionNumber);
}

void EnemyHolder::ShowWaveCaption() {
    if (IsBoss()) {
        ShowCaption(kBossWaveCaptionKey, (bossLevel ? bossLevel->value : 0) + 1);
    } else {
        ShowCaption(kWaveCaptionKey, (currentWave ? currentWave->value : 0) + 1);
    }
}

void EnemyHolder::StartBattle() {
    if (IsAlive) return;  // a second press while fighting starts nothing
    // Raising the flag is enough to begin: OnFrame sees it and generates the first wave.
    IsAlive = true;
    ShowButton(retryButton, false);
    if (pc) pc->SetRain(false);
    PlayFX("Audio/FX/fightEnter", 0.4f);
    if (IsLastWave()) {
        ShowCaption(kLastWaveKey, 0);
    } else {
        ShowWaveCaption();
    }
    ShowButton(backButton, true);
}

bool EnemyHolder::StartHunt() {
    if (IsAlive || !bossPool || !bossDB || bossDB->size() == 0) return false;
    hunting = true;
    IsAlive = true;
    OnWave = true;  // the hunted boss is the whole wave
    ShowButton(retryButton, false);
    if (pc) pc->SetRain(false);
    SetWaveText(hooks.Text("ButtonHunt"));
    ShowButton(backButton, true);
    engine::Object* boss = bossPool->GetObject();
    if (!boss) {
        EndHunt();
        return false;
    }
    boss->GetTransform().SetLocalPosition({0, yPos});
    // Listed like a wave enemy, so its death empties children and reaches WaveClear, which ends
    // the hunt.
    if (auto* enemy = boss->GetComponent<EnemyController>()) children.push_back(enemy);
    hooks.Announce(BattleHooks::BossMoment::Started);
    return true;
}

// A won hunt: the boss row advanced with the boss's death; the waves go on where they were.
void EnemyHolder::EndHunt() {
    hunting = false;
    IsAlive = false;
    OnWave = false;
    SetWaveText("");
    ShowButton(backButton, false);
    ShowButton(retryButton, true);
    if (pc) pc->SetRain(true);
    RefreshPanels();
    WaveChanged();
}

void EnemyHolder::Generate() {
    UpdateCoinValue();
    if (!IsBoss()) {
        OnWave = true;
        spawnRoutine = engine::StartRoutine(*this, GenerateBoxPattern(&wave));
        return;
    }
    OnWave = true;
    engine::Object* boss = bossPool->GetObject();
    if (!boss) return;
    boss->GetTransform().SetLocalPosition({0, yPos});
    if (auto* enemy = boss->GetComponent<EnemyController>()) children.push_back(enemy);
    hooks.Announce(BattleHooks::BossMoment::Started);
}

void EnemyHolder::ResetWave() {
    wave.clear();
    if (!boxDB || boxDB->size() == 0) return;
    int32_t length = CurrentWaveData().Patternlength();
    int rows = static_cast<int>(boxDB->size());
    int32_t sum = 0;
    // For a length of 5, drawn weights of 2, 2 and 3 give sums of 2, 4 and 7, so three rows are
    // taken; the last one may overshoot.
    while (sum < length) {
        // The last row is a spare and never drawn, unless it is the only one.
        int index = GetScene().GetRandom().Range(0, rows - 1);
        const BoxSheetData& row = (*boxDB)[static_cast<size_t>(index)];
        wave.push_back(&row);
        // A row without weight still counts one, so a bad sheet cannot draw forever.
        sum += std::max(row.Weight(), 1);
    }
}

PrefabPool* EnemyHolder::ToGen() {
    int32_t now = t ? t->CurrentTime() : 0;
    int32_t index = currentWave ? currentWave->value : 0;
    PrefabPool* kinds[kTimerKinds] = {bombPool.get(), pixelPool.get(), presentPool.get(),
                                      fastPool.get()};
    // Runs from the last timer down, so with several due the later entry wins and the others stay
    // due for the next spawns. The order of timers must match kinds.
    for (int i = static_cast<int>(timers.size()) - 1; i >= 0; --i) {
        GenTimer& timer = timers[static_cast<size_t>(i)];
        if (timer.activatedStage > index || timer.nextGen >= now) continue;
        // Counted from now rather than from the missed time, so a long pause yields one special
        // enemy per timer and not a burst.
        timer.nextGen = now + timer.genGap;
        if (i < kTimerKinds) return kinds[i];
    }
    return boxPool.get();
}

void EnemyHolder::Spawn(PrefabPool& pool, int column) {
    engine::Object* made = pool.GetObject();
    if (!made) return;
    auto* enemy = made->GetComponent<EnemyController>();
    if (!enemy) {
        engine::Log::Error("wave: a spawned template has no enemy controller");
        made->SetActive(false);
        return;
    }
    children.push_back(enemy);
    enemy->ResetInfo(BigInteger(CurrentWaveData().HP()));
    // Column 2 is the centre: with a gap of 1.1, column 0 lands at -2.2 and column 4 at 2.2.
    made->GetTransform().SetLocalPosition({columnGap * float(column - kCenterColumn), yPos});
}

engine::Routine EnemyHolder::GenerateBoxPattern(std::vector<const BoxSheetData*>* w) {
    ResetWave();
    OnWave = true;
    // Rows are taken from the back, so erasing a finished one shifts none of those still to come.
    for (int j = static_cast<int>(w->size()) - 1; j >= 0; --j) {
        const BoxSheetData* row = (*w)[static_cast<size_t>(j)];
        int32_t largest = row->Steps();
        if (largest < 1) {
            // A row that spawns nothing would keep the wave from ever being cleared.
            engine::Log::Error("wave: box row " + std::to_string(row->Id()) +
                               " spawns nothing and is skipped");
            w->erase(w->begin() + j);
            continue;
        }
        for (int32_t step = 1; step <= largest; ++step) {
            const std::vector<int32_t>& pattern = row->Pattern();
            for (size_t k = 0; k < pattern.size(); ++k) {
                // The position in the pattern is the column and the value is the step it spawns
                // on: {1, 0, 2} fills column 0 on step 1 and column 2 on step 2.
                if (pattern[k] != step) continue;
                if (PrefabPool* pool = ToGen()) Spawn(*pool, static_cast<int>(k));
            }
            // The row leaves the list before its last wait, so that enemies killed during the wait
            // find wave empty; otherwise LeaveWave would hold the clear back until the wait is
            // over.
            if (step == largest) w->erase(w->begin() + j);
            co_await engine::WaitSeconds(kStepSeconds);
        }
    }
    // Everything spawned may already be gone (a bomb blast during the last wait).
    if (IsAlive && OnWave && w->empty() && children.empty()) WaveClear();
}

void EnemyHolder::WaveChanged() {
    Announce(events::WaveChanged{currentWave, bossLevel});
}

void EnemyHolder::PetsChanged() {
    engine::Content& content = GetScene().GetContent();
    // With no loader for the sheet the event carries null, so its listeners must expect that.
    ObjectInfoSheet* sheet = content.HasLoader<ObjectInfoSheet>()
                                 ? content.Get<ObjectInfoSheet>(ObjectInfoSheetData::kSheetPath)
                                 : nullptr;
    Announce(events::PetsChanged{sheet});
}

void EnemyHolder::CurrenciesChanged() {
    Announce(events::CurrenciesChanged{});
}

void EnemyHolder::RefreshPanels() {
    if (hooks.refreshPanels) {
        hooks.refreshPanels();
        return;
    }
    if (!mainCanvas) return;
    for (InfoPanel* panel : mainCanvas->GetComponentsInChildren<InfoPanel>()) panel->RefreshInfo();
}

void EnemyHolder::ShowWaveText() {
    if (!waveText) return;
    engine::Object& label = waveText->GetObject();
    engine::KillTweensOf(label);
    label.GetTransform().SetLocalScale({1, 1});
    engine::PunchScale(label, {0.5f, 0.5f}, 0.5f, 0, 1);
    ShowWaveCaption();
}

void EnemyHolder::WaveClear() {
    if (!IsAlive) return;
    if (hunting) {
        EndHunt();
        return;
    }
    OnWave = false;
    // OnWave is already down, so at the last wave the index stays and OnFrame plays the same wave
    // again.
    if (IsLastWave()) {
        ShowCaption(kLastWaveKey, 0);
        return;
    }
    // Raised before the caption is built from it: index 4 becomes 5 and is shown as 6.
    currentWave->value += 1;
    hooks.Tutorial(TutorialParamEnum::wave);
    PlayFX("Audio/FX/waveClear", 1);
    ShowWaveText();
    RefreshPanels();
    WaveChanged();
}

void EnemyHolder::KillAll() {
    for (int i = static_cast<int>(children.size()) - 1; i >= 0; --i) {
        EnemyController* enemy = children[static_cast<size_t>(i)];
        children.erase(children.begin() + i);
        enemy->FakeDie();
    }
    OnWave = false;
}

void EnemyHolder::WaveLose(bool reallyLose) {
    if (!IsAlive) return;
    ShowButton(backButton, false);
    SetWaveText("");
    IsAlive = false;
    // Stopped before the enemies are removed, or the routine could spawn more into a lost battle.
    spawnRoutine.Stop();
    wave.clear();
    // Read before hunting is reset and the index falls, since either change could alter the
    // answer.
    bool wasBoss = IsBoss() || hunting;
    KillAll();
    if (!wasBoss) PlayFX("Audio/FX/waveLose", 1);
    const bool wasHunt = hunting;
    hunting = false;
    if (reallyLose && !wasHunt) {
        currentWave->value -= 1;
        // Index 7 falls to 6, but if 6 is a boss wave it goes back to 7, so a loss does not lead
        // back to a boss. Index 0 stays 0.
        if (currentWave->value < 0 || IsBoss()) currentWave->value += 1;
        RefreshPanels();
    }
    FadeOutAfterLoss();
    WaveChanged();
    hooks.ReportWaveScore(currentWave->value);
}

engine::Color EnemyHolder::FadeColor() const {
    return fadeScreen ? fadeScreen->color : engine::Color::Clear();
}

void EnemyHolder::SetFadeColor(engine::Color c) {
    if (fadeScreen) fadeScreen->color = c;
}

void EnemyHolder::FadeOutAfterLoss() {
    fadingAfterLoss = true;
    // Runs once the screen is black: the character returns to the origin unseen and the fight
    // button comes back while the second fade clears the screen.
    auto afterBlack = [this] {
        fadingAfterLoss = false;
        if (fadeScreen) fadeScreen->raycastTarget = false;
        engine::ColorTo(GetObject(), fadeColor, engine::Color::Clear(), kFadeSeconds)
            .OnComplete([this] { hooks.Tutorial(TutorialParamEnum::battleEnd); });
        // A battle started while the screen went dark (a lesson's OK starts one) keeps its
        // buttons, its character and its stopped rain.
        if (IsAlive) return;
        ShowButton(retryButton, true);
        if (character) character->Body().GetTransform().SetPosition({0, 0});
        if (pc) pc->SetRain(true);
    };
    // Without a fade image there is nothing to wait for, so the steps for the black screen run at
    // once.
    if (!fadeScreen) {
        afterBlack();
        return;
    }
    // While the screen darkens, the image catches presses meant for what lies beneath; afterBlack
    // lets them through again.
    fadeScreen->raycastTarget = true;
    engine::ColorTo(GetObject(), fadeColor, engine::Color::Black(), kFadeSeconds)
        .OnComplete(afterBlack);
}

void EnemyHolder::ChangeChildrenShape() {
    // The loop walks a copy, so an override of ChangeShape that alters children cannot upset it.
    for (EnemyController* enemy : std::vector<EnemyController*>(children)) enemy->ChangeShape();
}

}  // namespace pixling
