// The aiming line while a player pulls: longer, bigger and warmer the harder the pull, gone on
// release.

#include <gtest/gtest.h>

#include "battle/aim_line.h"
#include "platform/core/object.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

// Measures from the origin of the line's point coordinates to its last point, so the line needs at
// least one point here.
float TipLength(const AimLine& line) {
    return line.points.back().Length();
}

TEST(AimLineTest, GrowsAndWarmsWithThePullAndGoesOnRelease) {
    testing::ScratchSave save("aim");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* line = game.Find<AimLine>(true);
    ASSERT_NE(line, nullptr);

    const engine::Vec2 from{360, 640};
    game.Press(from);
    game.Frames(1);
    struct Pull {
        float pixels;
        float length = 0;
        float power = 0;
        float dot = 0;
        float green = 0;
    };
    Pull pulls[] = {{60}, {140}, {600}};  // the last one beyond the longest pull
    for (Pull& pull : pulls) {
        // The finger stays down between pulls and each one is counted from the press point: the 60
        // pull passes y 625, 610, 595 and 580, then the 140 pull starts at 605. One frame per step
        // lets the line follow the move before it is read.
        for (int step = 1; step <= 4; ++step) {
            game.Move({from.x, from.y - pull.pixels * static_cast<float>(step) / 4});
            game.Frames(1);
        }
        ASSERT_TRUE(line->GetObject().ActiveInHierarchy());
        ASSERT_TRUE(line->Enabled()) << pull.pixels;
        pull.length = TipLength(*line);
        pull.power = line->power;
        pull.dot = line->DotScale();
        pull.green = line->CurrentColor().g;
    }
    EXPECT_GT(pulls[0].length, 0);
    for (int i = 1; i < 3; ++i) {
        EXPECT_GT(pulls[i].length, pulls[i - 1].length);
        EXPECT_GT(pulls[i].power, pulls[i - 1].power);
        EXPECT_GT(pulls[i].dot, pulls[i - 1].dot);
        EXPECT_LT(pulls[i].green, pulls[i - 1].green);  // white toward orange
    }
    // Pulling past the limit must give exactly full power, not more.
    EXPECT_FLOAT_EQ(pulls[2].power, 1.0f);

    // Released where the last pull ended, so the line goes because of the release and not because
    // of a shorter pull.
    game.Release({from.x, from.y - 600});
    game.Frames(2);
    EXPECT_FALSE(line->Enabled());
    EXPECT_EQ(line->power, 0);
}

}  // namespace
}  // namespace pixling
