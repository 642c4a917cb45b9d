// A purchase is one transaction: the process is killed while the save writes the pieces of a
// purchase (the level, the payment), and the next start finds both or neither, never a level
// kept without its price paid or a price paid for nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "numbers/ability_sheet.h"
#include "numbers/object_info_sheet.h"
#include "numbers/skill_sheet.h"
#include "platform/store/save_store.h"
#include "scenes/shop_helpers.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

using testing::CellOf;
using testing::GameScene;
using testing::OpenList;
using testing::ScratchSave;
using testing::TapButton;

// The key whose write ends the child process; a plain buffer, read from the store's watcher.
char killAt[64];

void KillAtTheChosenKey(std::string_view key) {
    if (key == killAt) ::kill(::getpid(), SIGKILL);
}

struct KillCase {
    const char* list;      // the tab
    const char* levelKey;  // what holds the level bought
    const char* moneyKey;  // what holds the payment
    std::function<BigIntegerVariable&()> money;
    std::function<UpgradablePanel*(engine::Object& page)> cell;
    // The level of the list's first row, as the scene shows it after a start.
    std::function<int32_t(GameScene&)> level;
};

const KillCase kCases[] = {
    {"Power", "abilitySheet", "pixel", testing::Pixels,
     [](engine::Object& page) { return CellOf<UpgradableAbilityPanel>(page, 0); },
     [](GameScene& game) {
         auto* panel = CellOf<UpgradableAbilityPanel>(*OpenList(game, "Power"), 0);
         return panel ? panel->ab->Level() : -1;
     }},
    {"Skill", "skillLevel", "whitePixel", testing::Coins,
     [](engine::Object& page) { return CellOf<UpgradableSkillPanel>(page, 0); },
     [](GameScene& game) {
         auto* panel = CellOf<UpgradableSkillPanel>(*OpenList(game, "Skill"), 0);
         return panel ? panel->skill->Level() : -1;
     }},
    {"Pet", "objectLevel", "whitePixel", testing::Coins,
     [](engine::Object& page) { return CellOf<UpgradableObjectPanel>(page, 0); },
     [](GameScene& game) {
         auto* panel = CellOf<UpgradableObjectPanel>(*OpenList(game, "Pet"), 0);
         return panel ? panel->target->Currentlevel() : -1;
     }},
};

// In a child process: a tap buys the first row of the list while the money is kept as it was
// before; the child is killed when the save writes `key`. Returns how the child ended.
int BuyAndDieAt(const ScratchSave& save, const KillCase& c, const BigInteger& start,
                const std::string& key) {
    const pid_t child = ::fork();
    if (child != 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }
    {
        GameScene game(save);
        game.Frames(2);
        c.money().SetValue(start);
        SaveManager::instance->SaveResources();
        engine::Object* page = OpenList(game, c.list);
        UpgradablePanel* panel = page ? c.cell(*page) : nullptr;
        if (!panel) ::_exit(2);
        game.Frames(1);
        std::strncpy(killAt, key.c_str(), sizeof killAt - 1);
        engine::SaveStore::WatchWrites(KillAtTheChosenKey);
        TapButton(game, *panel);
        engine::SaveStore::WatchWrites(nullptr);
    }
    ::_exit(0);  // the purchase never wrote the key
}

TEST(PurchaseKill, AKillBetweenThePiecesOfAPurchaseKeepsBothOrNeither) {
    for (const KillCase& c : kCases) {
        for (const std::string key : {c.levelKey, c.moneyKey}) {
            SCOPED_TRACE(std::string(c.list) + ", killed at " + key);
            ScratchSave save("purchase-kill");
            // Pixels stay below the first form's requirement, so no evolution takes them.
            const BigInteger start(c.moneyKey == std::string("pixel") ? "100" : "100000000");
            const int status = BuyAndDieAt(save, c, start, key);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the purchase's save never wrote " << key << " (status " << status << ")";

            GameScene game(save);
            game.Frames(2);
            const int32_t level = c.level(game);
            const BigInteger money = c.money().Value();
            if (level == 0) {
                EXPECT_EQ(money, start) << "paid for a level that was not kept";
            } else {
                EXPECT_EQ(level, 1);
                EXPECT_LT(money, start) << "a level kept without its price paid";
            }
        }
    }
}

}  // namespace
}  // namespace pixling
