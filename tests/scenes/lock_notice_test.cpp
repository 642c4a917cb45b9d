// A tap on a locked button, as a new player meets them all: the notice tells what unlocks it and
// how far the player is, in the player's language, and the tap does nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/enemy_holder.h"
#include "economy/character_data.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "presentation/button_bar.h"
#include "presentation/text_manager.h"
#include "progression/tutorial_manager.h"
#include "scenes/game_scene.h"
#include "services/achievement_manager.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

// The text as a player reads it: without the font and colour tags, a no-break space read as
// a space.
std::string Plain(const std::string& text) {
    std::string out;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        if (!inTag) out += c;
        if (c == '>') inTag = false;
    }
    for (size_t at; (at = out.find("\u00a0")) != std::string::npos;) out.replace(at, 2, " ");
    return out;
}

bool ShowsBadge(const engine::Object& o) {
    if (!o.ActiveInHierarchy()) return false;
    if (o.Name() == "Badge") return true;
    for (const engine::Object* c : o.Children()) {
        if (ShowsBadge(*c)) return true;
    }
    return false;
}

struct Lock {
    const char* object;  // what the player taps
    const char* english;
    const char* korean;
};

// Level 3, at wave 2 (one wave cleared).
const Lock kLocks[] = {
    {"TabButtonHunt", "Boss Hunt opens at Lv.60 — you are Lv.3.",
     "보스 사냥: 레벨 60에 열려요 (지금 레벨 3)"},
    {"BattleIcon", "Boss Hunt opens at Lv.60 — you are Lv.3.",
     "보스 사냥: 레벨 60에 열려요 (지금 레벨 3)"},
    {"TabButtonCollection", "Collection opens at Lv.10 — you are Lv.3.",
     "도감: 레벨 10에 열려요 (지금 레벨 3)"},
    {"TabButtonCharacter", "Characters opens at Lv.41 — you are Lv.3.",
     "캐릭터: 레벨 41에 열려요 (지금 레벨 3)"},
    {"TabButtonExchange", "Exchange opens at Wave 15 — you are at Wave 2, 13 to go.",
     "교환소: 웨이브 15에 열려요 (지금 웨이브 2, 13웨이브 남음)"},
    {"TabButtonAchievement", "Trophies opens at Wave 7 — you are at Wave 2, 5 to go.",
     "업적: 웨이브 7에 열려요 (지금 웨이브 2, 5웨이브 남음)"},
    {"TabButtonAd", "Free Gifts opens at Wave 20 — you are at Wave 2, 18 to go.",
     "무료 선물: 웨이브 20에 열려요 (지금 웨이브 2, 18웨이브 남음)"},
    {"StartBattle", "Battle opens at Lv.10 — you are Lv.3.",
     "전투: 레벨 10에 열려요 (지금 레벨 3)"},
    // The "Battle" lock of the Power tab: the first battle, whose own button is still locked.
    {"TabButtonPower", "Power opens after your first battle. Battle opens at Lv.10 — you are Lv.3.",
     "파워: 첫 전투를 마치면 열려요. 전투: 레벨 10에 열려요 (지금 레벨 3)"},
    {"TabButtonGrowth", "Growth opens at Wave 3 — you are at Wave 2, 1 to go.",
     "성장: 웨이브 3에 열려요 (지금 웨이브 2, 1웨이브 남음)"},
    {"TabButtonSkill", "Skills opens at Wave 5 — you are at Wave 2, 3 to go.",
     "스킬: 웨이브 5에 열려요 (지금 웨이브 2, 3웨이브 남음)"},
    {"TabButtonPet", "Pets opens at Wave 11 — you are at Wave 2, 9 to go.",
     "펫: 웨이브 11에 열려요 (지금 웨이브 2, 9웨이브 남음)"},
    {"TabButtonRelic", "Relics opens at Wave 41 — you are at Wave 2, 39 to go.",
     "유물: 웨이브 41에 열려요 (지금 웨이브 2, 39웨이브 남음)"},
};

// Every page a tap could open: the tabs' pages, the settings and the relic screen.
std::vector<std::string> OpenPages(testing::GameScene& game) {
    std::vector<std::string> open;
    for (const char* barName : {"Menu", "TabBar"}) {
        engine::Object* bar = game.Scene().Find(barName);
        if (!bar) continue;
        for (ConnectedButton* tab : bar->GetComponent<ButtonBar>()->buttons) {
            if (tab->connected && tab->connected->ActiveSelf()) open.push_back(tab->origin);
        }
    }
    for (const char* page : {"SettingsPage", "RelicScreen"}) {
        if (game.Scene().Find(page)) open.push_back(page);
    }
    return open;
}

class LockNoticeTest : public ::testing::TestWithParam<int> {};

TEST_P(LockNoticeTest, EveryLockTellsWhatOpensItAndDoesNothingElse) {
    const bool korean = GetParam() == kKorean;
    testing::ScratchSave save("lock-notice");
    engine::SaveStore(save.Path()).Delete("tutorialComplete");  // past the first drag only
    testing::GameScene game(save);
    game.Frames(3);
    TextManager::instance->LanguageChange(GetParam());
    auto* tutorial = game.Find<TutorialManager>();
    tutorial->cData->SetExpLevel(3);
    tutorial->currentWave->value = 1;
    game.Frames(2);
    BigIntegerVariable& crystal = *tutorial->crystal;
    EnemyHolder* holder = game.Find<EnemyHolder>();
    engine::Label* message = SaveManager::instance->messageText;
    ASSERT_NE(message, nullptr);
    // A locked tab shows no mark of something waiting (a collection reward, an affordable row,
    // a trophy to claim).
    auto* trophies = game.Find<AchievementManager>();
    for (int i = 0; i < 50; ++i) trophies->UpdateParam(*trophies->parameters[0]);
    game.Seconds(1);
    for (const Lock& lock : kLocks) {
        EXPECT_FALSE(ShowsBadge(*game.Scene().Find(lock.object))) << lock.object;
    }

    for (const Lock& lock : kLocks) {
        SCOPED_TRACE(lock.object);
        engine::Object* target = game.Scene().Find(lock.object);
        ASSERT_NE(target, nullptr);
        const BigInteger crystalsBefore = crystal.Value();
        message->SetText("");
        game.Tap(game.ScreenPointOf(*target));
        EXPECT_TRUE(SaveManager::instance->messagePopup->ActiveSelf()) << "the notice shows";
        EXPECT_EQ(Plain(message->Text()), korean ? lock.korean : lock.english);
        EXPECT_TRUE(OpenPages(game).empty()) << "the tap opened " << OpenPages(game).front();
        EXPECT_EQ(crystal.Value(), crystalsBefore) << "nothing is paid or bought";
        EXPECT_FALSE(holder->IsAlive) << "no battle starts";
        EXPECT_TRUE(tutorial->OpenPopups() == 0) << "no tutorial is shown early";
    }
    // The notice goes by itself, so it never hides the field for long.
    for (int frame = 0; frame < 60 * 10 && SaveManager::instance->messagePopup->ActiveSelf();
         ++frame) {
        game.Frames(1);
    }
    EXPECT_FALSE(SaveManager::instance->messagePopup->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Languages, LockNoticeTest, ::testing::Values(kEnglish, kKorean));

// The Power tab's "Battle" lock follows the player: once the Battle button is open it says to
// start one; during the battle it says the tab opens when the battle ends; the battle's end
// then opens it.
TEST(LockNoticeTest, ThePowerTabsBattleLockFollowsTheFirstBattle) {
    testing::ScratchSave save("lock-battle");
    engine::SaveStore(save.Path()).Delete("tutorialComplete");
    testing::GameScene game(save);
    game.Frames(3);
    EnemyHolder* holder = game.Find<EnemyHolder>();
    auto* battleLock = holder->retryButton->GetObject().GetComponent<ButtonLocker>();
    ASSERT_NE(battleLock, nullptr);
    battleLock->Unlock();  // as the battle tutorial's popup does
    engine::Object* power = game.Scene().Find("TabButtonPower");
    ASSERT_NE(power, nullptr);
    engine::Label* message = SaveManager::instance->messageText;

    game.Tap(game.ScreenPointOf(*power));
    EXPECT_EQ(Plain(message->Text()),
              "Power opens after your first battle: tap Battle at the bottom of the field to start "
              "one.");
    holder->StartBattle();
    game.Seconds(1);
    ASSERT_TRUE(holder->IsAlive);
    game.Tap(game.ScreenPointOf(*power));
    EXPECT_EQ(Plain(message->Text()), "Power opens when this battle ends.");
    EXPECT_TRUE(holder->IsAlive) << "the tap leaves the battle alone";

    holder->WaveLose(false);
    auto* powerLock = power->GetComponent<ButtonLocker>();
    for (int frame = 0; frame < 60 * 30 && powerLock->Locked(); ++frame) game.Frames(1);
    EXPECT_FALSE(powerLock->Locked()) << "the first battle's end opens the Power tab";
}

}  // namespace
}  // namespace pixling
