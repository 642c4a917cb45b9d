#pragma once
// The tutorial: each row of the tutorial sheet waits for an event of its kind (a wave cleared,
// a character level, a treasure box, a battle field) and a threshold; when both are met its
// popup explains the feature, the feature's menu button unlocks and OK pays 200 crystals.
//
// A row's shown flag is set (and so stored) only once its reward is paid, so quitting with a
// tutorial popup open shows that popup again at the next start instead of losing its reward.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/economy_seams.h"
#include "platform/core/component.h"
#include "presentation/ui_holder.h"
#include "progression/gotcha_popup.h"

namespace engine {
class Button;
class Canvas;
class Label;
class Object;
class SaveStore;
}  // namespace engine

namespace pixling {

class BigIntegerVariable;
class CharacterData;
class IntegerVariable;
class PrefabPool;
class TutorialSheet;
class TutorialSheetData;

class TutorialManager : public engine::Component, public TutorialSlot {
public:
    static constexpr const char* kCompleteKey = "tutorialComplete";
    static constexpr const char* kClearedKey = "tutorialCleared";
    static constexpr int kReward = 200;
    // Closing this tutorial's popup starts the first battle.
    static constexpr const char* kBattleTutorial = "TutorialNormalMonster";

    static TutorialManager* instance;

    CharacterData* cData = nullptr;
    IntegerVariable* currentWave = nullptr;
    TutorialSheet* tutorialDB = nullptr;
    std::string popUp;  // template of the tutorial popup
    engine::Object* mainCanvas = nullptr;
    engine::SaveStore* store = nullptr;
    BigIntegerVariable* crystal = nullptr;
    bool tutorialCompleted = false;
    // EnemyHolder.StartBattle.
    std::function<void()> startBattle;

    void CheckTutorial(TutorialParamEnum type) override;
    // Shows the popup of row `param` and unlocks its button.
    void GeneratePopup(size_t param);
    // The reward of the tutorial was paid: its row counts as shown from now on.
    void Rewarded(const std::string& tutorialName);
    // "tutorialCleared", the rows' shown flags.
    void SaveTutorial();
    // The first row whose button is `buttonName`, or -1 (the row that unlocks that button).
    int RowOfButton(const std::string& buttonName) const;
    bool IsShown(int row) const;
    // Popups on screen now.
    int OpenPopups() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool CompletionCheck();
    int32_t EventValue(TutorialParamEnum type) const;

    std::unique_ptr<PrefabPool> tutorialPopupPool;
    std::vector<bool> open;  // rows whose popup is on screen, not yet paid
};

class TutorialPopup : public GotchaPopup {
public:
    static constexpr const char* kTemplatePath = "Prefabs/TutorialPopup";
    static constexpr float kPictureSize = 400;
    // Popups opened together sound once.
    static constexpr double kSoundGap = 0.5;

    engine::Label* nameText = nullptr;
    engine::Label* tutorialRewardText = nullptr;
    BigIntegerVariable* crystal = nullptr;
    std::string tutorialName;

    void SetData(const std::string& title, const std::string& name, const std::string& buttonName,
                 const std::string& spriteSource);
    void OK();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool pausing = false;
};

// Keeps a menu button locked behind an overlay until the tutorial of row `id` has been shown.
// A tap on the overlay (its template carries a button) tells what unlocks the button and how
// far the player is, and does nothing else.
class ButtonLocker : public UIHolder {
public:
    static constexpr const char* kLockerPath = "Prefabs/Locker";
    // The button whose lock a battle-end row's notice points to.
    static constexpr const char* kBattleButton = "ButtonBattle";
    // Seconds of real time the notice stays: a sentence, read once.
    static constexpr float kNoticeSeconds = 3;
    static constexpr const char* kTapSound = "Audio/FX/normalButton";

    engine::Button* origin = nullptr;
    std::string locker = kLockerPath;
    TutorialSheet* tutorialDB = nullptr;
    int id = 0;
    // The progress the notice measures: the character's level, the wave and whether a battle
    // is on. Unset, the level and the wave read as a new player's.
    const CharacterData* cData = nullptr;
    const IntegerVariable* currentWave = nullptr;
    std::function<bool()> battleOn;
    // Shows the notice (the message box).
    std::function<void(const std::string& text, float seconds)> tell;

    TutorialSheetData& data() const;
    void Lock();
    void Unlock();
    bool Locked() const { return lockInstance != nullptr; }
    // The overlay's label for a row: "Battle", "Lv.12" or "Wave 12", in the player's language.
    static std::string LockText(const TutorialSheetData& row);
    // A language change rewrites the lock's label.
    void ResetText() override;
    // What a tap on the lock tells, in the player's language: "Skills opens at Wave 5 - you
    // are at Wave 3, 2 to go."
    std::string NoticeText() const;
    // A tap on the lock: the notice, and a click to say the tap was heard.
    void Tell();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Remove();

    engine::Object* lockInstance = nullptr;
    bool removed = false;
};

// The first start: a hand over the field shows the drag and release, and everything else
// waits until the first shot.
class TheFirstTutorialController : public engine::Component {
public:
    class Character {
    public:
        virtual ~Character() = default;
        virtual void StartDrag(engine::Vec2 pointer) = 0;
        virtual void WhileDrag(engine::Vec2 pointer) = 0;
        virtual void EndDrag() = 0;
    };
    static constexpr const char* kFirstTutorialKey = "firstTutorial";

    Character* c = nullptr;
    engine::Canvas* worldCanvas = nullptr;
    engine::Object* topScreen = nullptr;
    std::vector<engine::Object*> alsoHidden;  // the other menus, back after the first shot
    engine::Button* characterButton = nullptr;
    engine::Object* hand = nullptr;
    engine::SaveStore* store = nullptr;
    std::function<void(bool)> setRain;
    // Runs once the menus are back, for owners of what must stay hidden (the Battle button
    // while a battle runs).
    std::function<void()> menusBack;

    void BeginDrag(engine::Vec2 pointer);
    void Drag(engine::Vec2 pointer);
    void EndDrag();

protected:
    void OnStart() override;

private:
    void AnimateHand();
    bool dragging = false;
};

}  // namespace pixling
