/*
 * Turns progress events into tutorial popups, unlocks menu buttons and runs the first drag lesson.
 * CheckTutorial compares an event's value with the rows not yet shown, and GeneratePopup fills a
 * pooled popup and unlocks the ButtonLocker registered in the row. The popup's OK pays the
 * crystals, hides the popup and calls Rewarded, which marks the row as shown and saves. The row's
 * Connected pointer is the link to its locker, so a locker must be registered when its row fires.
 * TheFirstTutorialController works apart from the sheet and ends with the first release.
 */
#include "progression/tutorial_manager.h"

#include <algorithm>

#include "economy/character_data.h"
#include "economy/time_manager.h"
#include "numbers/game_events.h"
#include "numbers/prefab_pool.h"
#include "numbers/value_assets.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/motion/tween.h"
#include "platform/services/analytics.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/picture.h"
#include "presentation/sound_gap.h"
#include "presentation/sound_manager.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "progression/tutorial_sheet.h"

namespace pixling {

TutorialManager* TutorialManager::instance = nullptr;

void TutorialManager::OnCreate() {
    instance = this;
    TutorialSlot::instance = this;
}

void TutorialManager::OnDestroy() {
    // Cleared only while they still point here, so a manager created later keeps its registration.
    if (instance == this) instance = nullptr;
    if (TutorialSlot::instance == this) TutorialSlot::instance = nullptr;
    tutorialPopupPool.reset();
}

void TutorialManager::OnEnable() {
    // The save manager has put the rows' shown flags back already.
    if (store) tutorialCompleted = store->Load<bool>(kCompleteKey, tutorialCompleted);
    // One entry per row: the other methods index open by row number and check that number only
    // against the sheet, so tutorialDB has to be set before this runs.
    if (tutorialDB) open.assign(tutorialDB->size(), false);
    if (!tutorialPopupPool && !popUp.empty()) {
        tutorialPopupPool = std::make_unique<PrefabPool>(GetScene(), popUp, mainCanvas);
    }
}

int32_t TutorialManager::EventValue(TutorialParamEnum type) const {
    switch (type) {
        case TutorialParamEnum::wave:
            // currentWave counts cleared waves and a row names the wave being played: with 4
            // cleared the value is 5, which meets an Unlockphase of 5.
            return (currentWave ? currentWave->value : 0) + 1;
        case TutorialParamEnum::level:
            return cData ? cData->ExpLevel() : 0;
        default:
            return 0;
    }
}

void TutorialManager::CheckTutorial(TutorialParamEnum type) {
    // Completion is noticed here, on the first event after the last reward, and not in Rewarded
    // itself.
    if (!tutorialDB || tutorialCompleted || CompletionCheck()) return;
    const int32_t v = EventValue(type);
    for (size_t i = 0; i < tutorialDB->size(); ++i) {
        TutorialSheetData& row = (*tutorialDB)[i];
        // One event can open several rows: a level of 7 opens unshown level rows with thresholds 5
        // and 7 together, while 8 waits. The open flag stops a repeated event from opening a
        // second popup for a row whose reward is still unpaid.
        if (row.TUTORIALPARAMENUM() != type || row.Unlockphase() > v || row.Isshown() || open[i]) {
            continue;
        }
        open[i] = true;
        GeneratePopup(i);
    }
}

// Needs tutorialDB, which CheckTutorial has tested. An empty sheet counts as complete. Once this
// sets tutorialCompleted, CheckTutorial returns before calling it again, so the completion is not
// logged a second time.
bool TutorialManager::CompletionCheck() {
    for (size_t i = 0; i < tutorialDB->size(); ++i) {
        if (!(*tutorialDB)[i].Isshown()) return false;
    }
    tutorialCompleted = true;
    if (store) store->Save(kCompleteKey, true);
    engine::Analytics& analytics = engine::Analytics::Shared();
    if (analytics.IsAvailable()) analytics.LogEvent(engine::Analytics::kTutorialComplete, {});
    return true;
}

void TutorialManager::GeneratePopup(size_t param) {
    TutorialSheetData& row = (*tutorialDB)[param];
    if (tutorialPopupPool) {
        engine::Object* object = nullptr;
        GetScene().Build([&] { object = tutorialPopupPool->GetObject(); });
        object->SetParent(mainCanvas);  // drawn above everything else on the canvas
        auto* popup = object->GetComponent<TutorialPopup>();
        popup->crystal = crystal;
        popup->SetData(row.Title(), row.Name(), row.Buttonname(), row.Image());
    }
    // The button unlocks when the popup opens, not on OK. If the player quits in between, the row
    // is still unshown, so the button is locked again at the next start until its event returns.
    if (row.Connected()) row.Connected()->Unlock();
}

void TutorialManager::Rewarded(const std::string& tutorialName) {
    if (!tutorialDB) return;
    for (size_t i = 0; i < tutorialDB->size(); ++i) {
        // Only a row with an open popup is marked, so a name that matches none changes no flag.
        if (open[i] && (*tutorialDB)[i].Name() == tutorialName) {
            open[i] = false;
            (*tutorialDB)[i].SetIsshown(true);
            break;
        }
    }
    SaveTutorial();
    Announce(events::CurrenciesChanged{});
}

void TutorialManager::SaveTutorial() {
    if (!store || !tutorialDB) return;
    // The save keeps the flags with the rest of the progress when this is its sheet.
    bool kept = false;
    // The listener that stores this sheet answers through the pointer to a local, so this relies
    // on Announce running its listeners before it returns. Without such an answer the flags go
    // under their own key below.
    Announce(events::TutorialCleared{tutorialDB, &kept});
    if (kept) return;
    std::vector<bool> cleared;
    for (const auto& row : tutorialDB->dataArray) cleared.push_back(row->Isshown());
    store->Save(kClearedKey, cleared);
}

int TutorialManager::RowOfButton(const std::string& buttonName) const {
    for (size_t i = 0; tutorialDB && i < tutorialDB->size(); ++i) {
        if ((*tutorialDB)[i].Buttonname() == buttonName) return static_cast<int>(i);
    }
    return -1;
}

bool TutorialManager::IsShown(int row) const {
    if (!tutorialDB || row < 0 || static_cast<size_t>(row) >= tutorialDB->size()) return false;
    // A row with an open popup counts as shown, since its button is already unlocked. The -1 that
    // RowOfButton returns for no match gives false above.
    return (*tutorialDB)[static_cast<size_t>(row)].Isshown() || open[static_cast<size_t>(row)];
}

int TutorialManager::OpenPopups() const {
    if (!tutorialPopupPool) return 0;
    // Closed popups stay in the pool, so only the active ones count.
    return static_cast<int>(std::count_if(tutorialPopupPool->Pool().begin(),
                                          tutorialPopupPool->Pool().end(),
                                          [](const engine::Object* o) { return o->ActiveSelf(); }));
}

// --- the popup ---

void TutorialPopup::OnCreate() {
    // OK sends the popup back to its pool instead of destroying it.
    if (okButton) okButton->onClick.AddListener([this] { OK(); });
}

void TutorialPopup::OK() {
    // A second press on a popup already closed must not pay again.
    if (!GetObject().ActiveSelf()) return;
    if (crystal) crystal->SetValue(crystal->Value() + BigInteger(TutorialManager::kReward));
    // Copied before hiding: a hidden popup can be taken from the pool again, and SetData would
    // then overwrite tutorialName.
    const std::string name = tutorialName;
    GetObject().SetActive(false);
    TutorialManager* manager = TutorialManager::instance;
    if (manager) manager->Rewarded(name);
    // The battle starts last, after the popup is hidden and the reward recorded.
    if (name == TutorialManager::kBattleTutorial && manager && manager->startBattle) {
        manager->startBattle();
    }
}

void TutorialPopup::OnEnable() {
    // A pooled popup comes back in front of the screens opened since it was made.
    GetObject().SetAsLastSibling();
    const double now = GetTime().time;
    // The popups share this time, and it moves only when a sound is due: after a sound at 10.0, a
    // popup at 10.3 is silent and one at 10.6 sounds.
    double& last = LastSoundAt<TutorialPopup>::In(GetScene());
    if (now - last >= kSoundGap) {
        if (SoundManager::instance) SoundManager::instance->PlayFX(kOpenSound);
        last = now;
    }
    if (TimeManager::instance) {
        TimeManager::instance->StopTime();
        // Remembers that this popup stopped the time, so that OnDisable gives back exactly that
        // one stop and does not resume for a popup that never paused.
        pausing = true;
    }
}

void TutorialPopup::OnDisable() {
    if (pausing && TimeManager::instance) TimeManager::instance->ResumeTime();
    pausing = false;
}

void TutorialPopup::SetData(const std::string& title, const std::string& name,
                            const std::string& buttonName, const std::string& spriteSource) {
    if (titleText) titleText->SetText(TextManager::Translate(title));
    if (nameText) nameText->SetText(TextManager::Translate(name));
    // Keeps the untranslated name, because Rewarded compares it with the sheet's rows.
    tutorialName = name;
    if (levelText) levelText->SetText(TextManager::Translate(buttonName));
    if (icon) {
        if (auto* rect = icon->GetObject().GetComponent<engine::RectTransform>()) {
            rect->size = {kPictureSize, kPictureSize};
        }
        icon->SetSprite(engine::FindSprite(GetScene().GetContent(), spriteSource));
    }
    // The explanation's key comes from the name: "TutorialNormalMonster" reads
    // "TutorialNormalMonsterExpl".
    if (infoText) infoText->SetText(TextManager::Translate(name + "Expl"));
    if (tutorialRewardText) tutorialRewardText->SetText(TextManager::Translate("TutorialReward"));
}

// --- the lock of a menu button ---

TutorialSheetData& ButtonLocker::data() const {
    // No checks here: tutorialDB must be set and id must be a row of it.
    return (*tutorialDB)[static_cast<size_t>(id)];
}

std::string ButtonLocker::LockText(const TutorialSheetData& row) {
    // The player's language when the texts are loaded; the English words otherwise.
    const bool texts = TextManager::instance != nullptr;
    switch (row.TUTORIALPARAMENUM()) {
        case TutorialParamEnum::battleEnd:
            return texts ? TextManager::Translate("ButtonBattle") : "Battle";
        case TutorialParamEnum::level:
            return LevelText(row.Unlockphase());
        default:
            return FormatText(texts ? TextManager::Translate("WaveCaption") : "Wave {0}",
                              {std::to_string(row.Unlockphase())});
    }
}

namespace {

// A caption ("Wave 12", "레벨 12") a line break must not split: its spaces outside the tags
// become no-break spaces.
std::string KeptTogether(const std::string& caption) {
    std::string out;
    bool inTag = false;
    // Going byte by byte is sound for UTF-8: the bytes of a multi-byte character never equal a
    // space or an angle bracket.
    for (char c : caption) {
        if (c == '<') inTag = true;
        if (c == '>') inTag = false;
        if (c == ' ' && !inTag) {
            out += "\u00a0";
        } else {
            out += c;
        }
    }
    return out;
}

std::string WaveText(int32_t wave) {
    return KeptTogether(FormatText(TextManager::Translate("WaveCaption"), {std::to_string(wave)}));
}

std::string LevelCaption(int32_t level) {
    return KeptTogether(LevelText(level));
}

}  // namespace

std::string ButtonLocker::NoticeText() const {
    const TutorialSheetData& row = data();
    const std::string feature = TextManager::Translate(row.Buttonname());
    const int32_t goal = row.Unlockphase();
    switch (row.TUTORIALPARAMENUM()) {
        case TutorialParamEnum::level: {
            const int32_t now = cData ? cData->ExpLevel() : 0;
            return FormatText(TextManager::Translate("LockNoticeLevel"),
                              {feature, LevelCaption(goal), LevelCaption(now)});
        }
        case TutorialParamEnum::wave: {
            // The wave a player is at is the one the battle shows: one past those cleared.
            const int32_t now = (currentWave ? currentWave->value : 0) + 1;
            // With a goal of 5 and currentWave at 2, now is 3 and the last argument 2. The maximum
            // keeps it at 0 when the goal is reached but the lock is still there.
            return FormatText(
                TextManager::Translate("LockNoticeWave"),
                {feature, WaveText(goal), WaveText(now), std::to_string(std::max(goal - now, 0))});
        }
        case TutorialParamEnum::battleEnd: {
            // The first battle has to be fought first, and its own button may still be locked.
            for (size_t i = 0; tutorialDB && i < tutorialDB->size(); ++i) {
                const TutorialSheetData& other = (*tutorialDB)[i];
                if (other.Buttonname() != kBattleButton) continue;
                ButtonLocker* battle = other.Connected();
                // Excluding a battle-end row, and this locker itself, ends the recursion: the
                // battle button's own notice then takes another branch and does not come back
                // here.
                if (battle && battle != this && battle->Locked() &&
                    other.TUTORIALPARAMENUM() != TutorialParamEnum::battleEnd) {
                    return FormatText(TextManager::Translate("LockNoticeBattleLocked"),
                                      {feature, battle->NoticeText()});
                }
                break;
            }
            const bool on = battleOn && battleOn();
            return FormatText(
                TextManager::Translate(on ? "LockNoticeBattleOn" : "LockNoticeBattle"), {feature});
        }
        case TutorialParamEnum::treasureBox:
            return FormatText(TextManager::Translate("LockNoticeBox"), {feature});
    }
    return feature;
}

void ButtonLocker::Tell() {
    if (SoundManager::instance) SoundManager::instance->PlayFX(kTapSound);
    if (tell) tell(NoticeText(), kNoticeSeconds);
}

void ButtonLocker::ResetText() {
    if (!lockInstance) return;
    if (auto* label = lockInstance->GetComponentInChildren<engine::Label>(true)) {
        label->SetText(LockText(data()));
    }
}

void ButtonLocker::OnEnable() {
    // A row holds one locker, so the last one enabled takes the registration.
    if (!removed && tutorialDB) data().SetConnected(this);
}

void ButtonLocker::OnStart() {
    if (removed || !tutorialDB) return;
    const bool complete = TutorialManager::instance && TutorialManager::instance->tutorialCompleted;
    // Relies on the manager having loaded tutorialCompleted in its OnEnable. An already earned
    // button just drops its registration, without the unlock animation.
    if (complete || data().Isshown()) {
        Remove();
    } else if (!lockInstance) {
        Lock();
    }
}

void ButtonLocker::OnDestroy() {
    // Leaves the row alone when another locker has registered there since.
    if (tutorialDB && !removed && data().Connected() == this) data().SetConnected(nullptr);
}

void ButtonLocker::Lock() {
    if (!origin) return;
    origin->SetInteractable(false);
    engine::Scene& scene = GetScene();
    scene.Build([&] { lockInstance = scene.Instantiate(locker, &origin->GetObject()); });
    // The button below takes no presses while locked, so the overlay's own button is what answers
    // a tap.
    if (auto* tap = lockInstance ? lockInstance->GetComponent<engine::Button>() : nullptr) {
        tap->onClick.AddListener([this] { Tell(); });
    }
    ResetText();
}

void ButtonLocker::Unlock() {
    if (removed) return;
    if (origin) {
        origin->SetInteractable(true);
        engine::Object& button = origin->GetObject();
        // Back to full size first, so the punch does not start from a scale left by something
        // else.
        button.GetTransform().SetLocalScale({1, 1});
        engine::PunchScale(button, {0.5f, 0.5f}, 0.5f, 0, 1);
    }
    if (lockInstance) GetScene().Destroy(lockInstance);
    // Locked() reads this pointer, so it must not outlive the overlay.
    lockInstance = nullptr;
    Remove();
}

void ButtonLocker::Remove() {
    if (tutorialDB && data().Connected() == this) data().SetConnected(nullptr);
    // Final for this locker: OnEnable no longer registers it and OnStart no longer locks.
    removed = true;
}

// --- the first drag ---

void TheFirstTutorialController::OnStart() {
    if (worldCanvas) {
        // EndDrag replaces this layer and order and brings back what is hidden below, so a change
        // here needs its counterpart there. The rain is the exception: it returns in BeginDrag.
        worldCanvas->SetSortingLayer("Particle");
        worldCanvas->sortingOrder = -10;
    }
    if (topScreen) topScreen->SetActive(false);
    for (engine::Object* o : alsoHidden) o->SetActive(false);
    if (characterButton) characterButton->SetInteractable(false);
    if (setRain) setRain(false);
    AnimateHand();
}

void TheFirstTutorialController::AnimateHand() {
    if (!hand) return;
    // Press near the character, pull down, let go: the gesture the player is to copy.
    const engine::Vec2 start = hand->GetTransform().LocalPosition();
    // One round takes 2.16 seconds: press 0.25, pull 0.9, release 0.2, rest 0.5, jump back 0.01,
    // rest 0.3. The jump back to start lets each loop begin at the same place.
    engine::Sequence s = engine::MakeSequence(*hand);
    s.Append(engine::ScaleTo(*hand, 0.85f, 0.25f))
        .Append(engine::MoveLocal(*hand, {start.x + 40, start.y - 200}, 0.9f))
        .Append(engine::ScaleTo(*hand, 1.0f, 0.2f))
        .AppendInterval(0.5f)
        .Append(engine::MoveLocal(*hand, start, 0.01f))
        .AppendInterval(0.3f);
    // Repeats without end, in real time rather than game time.
    s.SetLoops(-1).SetRealTime();
}

void TheFirstTutorialController::BeginDrag(engine::Vec2 pointer) {
    dragging = true;
    if (c) c->StartDrag(pointer);
    if (setRain) setRain(true);
    if (hand) hand->SetActive(false);
}

void TheFirstTutorialController::Drag(engine::Vec2 pointer) {
    if (dragging && c) c->WhileDrag(pointer);
}

void TheFirstTutorialController::EndDrag() {
    // A release without a drag must not end the lesson or store it as done.
    if (!dragging) return;
    dragging = false;
    if (c) c->EndDrag();
    if (store) store->Save(kFirstTutorialKey, true);
    if (worldCanvas) {
        worldCanvas->SetSortingLayer("Character");
        worldCanvas->sortingOrder = 5;
    }
    if (topScreen) topScreen->SetActive(true);
    for (engine::Object* o : alsoHidden) o->SetActive(true);
    // Has to follow the loop above, which shows every menu without asking whether it should be
    // visible; the owners can then hide theirs again.
    if (menusBack) menusBack();
    if (characterButton) characterButton->SetInteractable(true);
    GetObject().SetActive(false);
}

}  // namespace pixling
