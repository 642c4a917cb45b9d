// The pixel economy as a player reads it in the main scene.

#include <gtest/gtest.h>

#include <string>

#include "economy/character_data.h"
#include "economy/particle_controller.h"
#include "platform/core/object.h"
#include "platform/ui/label.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

// With pixels for many forms on the counter the creature evolves form after form; after each
// evolution the counter shows the count over the new requirement, also when the count's short
// text stays the same, and at the final form the count with the "needs an update" note.
TEST(EconomySceneTest, TheCounterShowsTheRequirementOfEveryNewForm) {
    testing::ScratchSave save("counter");
    testing::GameScene game(save);
    game.Seconds(1);
    ParticleController* pc = ParticleController::instance;
    ASSERT_NE(pc, nullptr);
    engine::Object* counterObject = game.Scene().Find("PixelText");
    ASSERT_NE(counterObject, nullptr);
    auto* counter = counterObject->GetComponent<engine::Label>();

    // The count's short text ("1.23M") does not change with the first evolutions.
    pc->Pixel->SetValue(BigInteger(1230000) + pc->Needed());
    int evolutions = 0;
    int32_t lastId = pc->CData->Id();
    for (int frame = 0; frame < 60 * 60 && !pc->IsFull(); ++frame) {
        game.Frames(1);
        if (pc->CData->Id() == lastId) continue;
        lastId = pc->CData->Id();
        ++evolutions;
        // The text follows within one check (6 frames).
        game.Frames(ParticleController::kCadenceFrames);
        if (pc->IsFull()) break;
        EXPECT_EQ(counter->Text(), pc->Pixel->SValue() + "/" + pc->Needed().ToShortString())
            << "after evolution " << evolutions;
        // Keep the count high enough for the next form.
        if (pc->Pixel->Value() < pc->Needed()) pc->Pixel->SetValue(pc->Needed() + 1230000);
    }
    ASSERT_TRUE(pc->IsFull()) << "the final form was not reached";
    game.Frames(ParticleController::kCadenceFrames * 2);
    EXPECT_EQ(counter->Text(), pc->Pixel->SValue() + ",<size=50%> " + pc->needUpdate);
    EXPECT_FALSE(pc->needUpdate.empty());
}

}  // namespace
}  // namespace pixling
