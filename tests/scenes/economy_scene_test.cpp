// The pixel economy as a player reads it in the main scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/character_data.h"
#include "economy/gain_text.h"
#include "economy/particle_controller.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "progression/gotcha_popup.h"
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

// At the final form the counter may already hold more than the last requirement, and the power
// list's prices can pass it: the rain must still pay, or a month-long game runs dry of pixels.
TEST(EconomySceneTest, TheFinalFormKeepsCollectingPixelsPastItsRequirement) {
    testing::ScratchSave save("final-form");
    testing::GameScene game(save);
    game.Seconds(1);
    ParticleController* pc = ParticleController::instance;
    ASSERT_NE(pc, nullptr);
    pc->Pixel->SetValue(pc->Needed());
    for (int frame = 0; frame < 60 * 60 && !pc->IsFull(); ++frame) {
        game.Frames(1);
        if (pc->Pixel->Value() < pc->Needed()) pc->Pixel->SetValue(pc->Needed());
    }
    ASSERT_TRUE(pc->IsFull()) << "the final form was not reached";
    const BigInteger full = pc->Needed() * BigInteger(3);
    pc->Pixel->SetValue(full);
    // The rain falls on the creature within a minute of game time.
    // The popups of the new forms pause the game; a player reads them and presses OK.
    for (int frame = 0; frame < 60 * 60 && pc->Pixel->Value() <= full; ++frame) {
        if (GotchaPopup* popup = GotchaPopup::Showing(game.Scene()); popup && popup->okButton) {
            popup->okButton->Click();
        }
        game.Frames(1);
    }
    EXPECT_GT(pc->Pixel->Value(), full) << "no pixel came in at the final form";
    EXPECT_TRUE(pc->IsFull());
}

// Damage numbers shown at one place in quick succession (several hits on one enemy) do not
// cover each other: each one's text sits a little apart, and every text has a dark outline.
TEST(EconomySceneTest, NumbersAtOnePlaceDoNotStack) {
    testing::ScratchSave save("numbers");
    testing::GameScene game(save);
    game.Seconds(1);
    ParticleController* pc = ParticleController::instance;
    for (int hit = 0; hit < 4; ++hit) pc->ShowText("-12", {0, 2}, {1, 0.2f, 0.2f, 1});
    game.Frames(1);
    std::vector<engine::Vec2> places;
    for (engine::Object* root : game.Scene().Roots()) {
        for (GainText* number : root->GetComponentsInChildren<GainText>()) {
            if (number->tmp->Text() != "-12") continue;
            EXPECT_GT(number->tmp->outlineWidth, 0);
            places.push_back(number->tmp->GetTransform().Position());
        }
    }
    ASSERT_EQ(places.size(), 4u);
    for (size_t a = 0; a < places.size(); ++a) {
        for (size_t b = a + 1; b < places.size(); ++b) {
            EXPECT_GT(engine::Vec2::Distance(places[a], places[b]), 0.01f) << a << " and " << b;
        }
    }
}

}  // namespace
}  // namespace pixling
