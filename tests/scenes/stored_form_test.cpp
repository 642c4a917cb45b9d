// A save whose form or look lies beyond the content (written by a newer content, damaged or
// edited) starts the game at the last form the content has, and the pixels come in as usual.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "economy/character_data.h"
#include "economy/particle_controller.h"
#include "platform/store/save_store.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

TEST(StoredFormTest, AFormOrLookBeyondTheContentIsReadAsTheLastOne) {
    struct Case {
        const char* what;
        int id;
        int visualId;
    };
    const Case cases[] = {
        {"a form past the last evolution row", 45, 3},
        {"a look past the last one", 5, 300},
        {"a negative form and look", -2, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScratchSave save("stored-form");
        {
            engine::SaveStore store(save.Path());
            store.SaveJson("characterData", {{"id", c.id},
                                             {"visualId", c.visualId},
                                             {"pallette", nlohmann::json::array()},
                                             {"expLevel", 0},
                                             {"visualFlag", 0}});
            store.SaveJson("collected", {{"list", {0, 1, 500}}});
        }
        testing::GameScene game(save);
        game.Frames(2);
        ParticleController* pc = ParticleController::instance;
        ASSERT_NE(pc, nullptr);
        const int32_t last = 39;
        EXPECT_GE(pc->CData->Id(), 0);
        EXPECT_LE(pc->CData->Id(), last);
        EXPECT_GE(pc->CData->VisualId(), 0);
        EXPECT_LE(pc->CData->VisualId(), last);
        for (int32_t look : pc->CData->VisualCollected->list) EXPECT_LE(look, last);
        // The rain's pixels are collected and counted.
        const BigInteger before = pc->Pixel->Value();
        bool earned = false;
        for (int frame = 0; frame < 60 * 30 && !earned; ++frame) {
            game.Frames(1);
            earned = pc->Pixel->Value() > before;
        }
        EXPECT_TRUE(earned) << "pixels come in";
    }
}

}  // namespace
}  // namespace pixling
