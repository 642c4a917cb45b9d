// A device clock moved between two runs, or while the game runs: stamps that lie ahead of the
// clock count from now, so a rollback keeps no skill running and no boost on for its whole
// length; the clock is read in 64 bits and no stamp is saved negative or wrapped.

#include <gtest/gtest.h>

#include <cstdint>

#include "economy/game_clock.h"
#include "economy/time_manager.h"
#include "numbers/skill_sheet.h"
#include "platform/store/save_store.h"
#include "scenes/game_scene.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kStart = 1767225600;  // 2026-01-01

SkillSheetData& FirstSkill() {
    return *SaveManager::instance->skillSheet->dataArray[0];
}

// Plays until the skill has ended and the boost is over; false when either outlasts `seconds`.
bool EndsWithin(testing::GameScene& game, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        game.Frames(1);
        const bool boosted =
            TimeManager::instance->timeScale->Value() != TimeManager::instance->defaultTimeScale;
        if (!FirstSkill().Ison() && !boosted) return true;
    }
    return false;
}

// A skill of 30 s and a boost of 120 s, started just before the run ends.
void StartSkillAndBoost(testing::GameScene& game) {
    const int32_t now = ClockSeconds(game.Clock());
    SkillSheetData& skill = FirstSkill();
    skill.SetLastused(now);
    skill.SetLastended(now + 30);
    skill.SetIson(true);
    TimeManager::instance->ChangeTimeScale(2, 120);
    game.Frames(2);
}

TEST(ClockChangeTest, AClockMovedBetweenRunsKeepsNothingOnForTheRollback) {
    struct Case {
        const char* what;
        int64_t moved;  // seconds the clock moved while the game was closed
    };
    const Case cases[] = {
        {"set back three days", -3 * kDay},
        {"set back an hour", -3600},
        {"set back a year", -365 * kDay},
        // Forward ends every wait at once: the known limit of an offline game.
        {"set forward two days", 2 * kDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScratchSave save("clock-between");
        {
            testing::GameScene game(save);
            game.Clock().Set(kStart);
            game.Frames(2);
            StartSkillAndBoost(game);
            game.Quit();
        }
        testing::GameScene game(save);
        game.Clock().Set(kStart + c.moved);
        // The skill lasts 30 s and the boost 120 s, counted from now at the latest.
        EXPECT_TRUE(EndsWithin(game, 120 + 2 * kFutureStampGraceSeconds));
    }
}

TEST(ClockChangeTest, AClockSetBackWhileTheGameRunsKeepsNothingOnForTheRollback) {
    testing::ScratchSave save("clock-running");
    testing::GameScene game(save);
    game.Clock().Set(kStart);
    game.Frames(2);
    StartSkillAndBoost(game);
    game.Clock().Set(kStart - 3 * kDay);
    EXPECT_TRUE(EndsWithin(game, 120 + 2 * kFutureStampGraceSeconds));
}

TEST(ClockChangeTest, NoStampIsSavedNegativeOrWrapped) {
    struct Case {
        const char* what;
        int64_t unixSeconds;
        int32_t lastExit;  // as saved
    };
    const Case cases[] = {
        {"a clock in 2018", 1514764800, 0},
        {"a clock in 2090", 3786912000, INT32_MAX},
        {"a clock in 2030", 1893456000, static_cast<int32_t>(1893456000 - kClockEpochLocalSeconds)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScratchSave save("clock-range");
        {
            testing::GameScene game(save);
            game.Clock().Set(c.unixSeconds);
            game.Frames(2);
            game.Quit();
        }
        engine::SaveStore store(save.Path());
        EXPECT_EQ(store.Load<int32_t>("lastExit", -1), c.lastExit);
    }
}

}  // namespace
}  // namespace pixling
