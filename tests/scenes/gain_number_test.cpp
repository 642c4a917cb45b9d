// Gain numbers (+pixels, +coins) travel with the creature that collected them and stay below the
// level caption at the top of the field.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "economy/character_data.h"
#include "economy/gain_text.h"
#include "economy/particle_controller.h"
#include "economy/particle_event_handler.h"
#include "platform/core/object.h"
#include "platform/particles/particle_reports.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

// The gain numbers on the field now, fading.
std::vector<GainText*> ShownGains(testing::GameScene& game) {
    std::vector<GainText*> shown;
    for (engine::Object* root : game.Scene().Roots()) {
        for (GainText* gain : root->GetComponentsInChildren<GainText>()) {
            if (gain->IsFading()) shown.push_back(gain);
        }
    }
    return shown;
}

// Lets the rain fall onto the resting creature until it collects a pixel.
GainText* WaitForGain(testing::GameScene& game) {
    for (int frame = 0; frame < 60 * 20; ++frame) {
        game.Frames(1);
        for (GainText* gain : ShownGains(game)) return gain;
    }
    return nullptr;
}

// The rain keeps falling onto the resting creature: one number shows the stream, started again
// with each pixel, instead of a pile of numbers over one another.
TEST(GainNumberTest, AStreamOfPixelsShowsOneNumber) {
    testing::ScratchSave save("gain-stream");
    testing::GameScene game(save);
    ASSERT_NE(WaitForGain(game), nullptr);
    size_t most = 0;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        game.Frames(1);
        most = std::max(most, ShownGains(game).size());
    }
    EXPECT_EQ(most, 1u);
}

// Streams of different values collected at once read apart, each number on a line of its own:
// coins and pixels (a broken enemy drops both), and the rain beside a shooter's bigger pixels.
TEST(GainNumberTest, StreamsOfDifferentValuesShowOnLinesOfTheirOwn) {
    struct Case {
        const char* first;
        const char* second;
        int secondSizeMult;
    };
    for (const Case& c : {Case{"PixelBurst", "CoinBurst", 1}, Case{"BasicRain", "PixelBurst", 3}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        testing::ScratchSave save("gain-lines");
        testing::GameScene game(save);
        game.Seconds(0.5f);
        engine::Object* creature = game.Scene().Find("Character");
        ASSERT_NE(creature, nullptr);
        GainText* shown[2] = {};
        int n = 0;
        for (const char* stream : {c.first, c.second}) {
            auto* handler = game.Scene().Find(stream)->GetComponent<ParticleEventHandler>();
            if (n == 1) {
                handler->sizeMult = c.secondSizeMult;
                handler->UpdateToAdd();
            }
            engine::ParticleHitReport hit;
            hit.emitter = handler->Emitter();
            hit.other = creature;
            hit.count = 1;
            handler->OnParticleHit(hit);
            shown[n++] = handler->effectTextPointer->GetComponent<GainText>();
        }
        game.Frames(1);
        ASSERT_TRUE(shown[0] && shown[1]);
        ASSERT_NE(shown[0], shown[1]);
        const engine::Vec2 lower = game.ScreenPointOf(shown[0]->GetObject());
        const engine::Vec2 upper = game.ScreenPointOf(shown[1]->GetObject());
        // A number's text is about 30 screen pixels tall at the first stage.
        EXPECT_GE(upper.y - lower.y, 30) << "second at " << upper.y << ", first at " << lower.y;
    }
}

TEST(GainNumberTest, FollowsTheCreatureAndStaysBelowTheLevelCaption) {
    testing::ScratchSave save("gain");
    testing::GameScene game(save);
    engine::Object* creature = game.Scene().Find("Character");
    engine::Object* level = game.Scene().Find("Level");
    ASSERT_NE(creature, nullptr);
    ASSERT_NE(level, nullptr);

    GainText* gain = WaitForGain(game);
    ASSERT_NE(gain, nullptr);
    const engine::Vec2 before = game.ScreenPointOf(gain->GetObject());
    const engine::Vec2 creatureBefore = game.ScreenPointOf(*creature);
    creature->GetTransform().SetPosition(creature->GetTransform().Position() + engine::Vec2{2, 1});
    game.Frames(2);
    const engine::Vec2 moved = game.ScreenPointOf(*creature) - creatureBefore;
    ASSERT_GT(moved.Length(), 50);  // the creature went on
    const engine::Vec2 shift = game.ScreenPointOf(gain->GetObject()) - before;
    EXPECT_NEAR(shift.x, moved.x, 2);
    EXPECT_NEAR(shift.y, moved.y, 10);  // plus the little rise

    // The creature up against the top of the field: its numbers stay under "Lv.N".
    const float labelBottom =
        game.ScreenPointOf(*level).y - level->GetComponent<engine::RectTransform>()->size.y / 2;
    const engine::Camera* camera = engine::Camera::Main(game.Scene());
    ASSERT_NE(camera, nullptr);
    creature->GetTransform().SetPosition(camera->ScreenToWorld({360, labelBottom - 30}));
    game.Seconds(1.5f);  // the numbers shown lower down have faded
    int seen = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        game.Frames(1);
        for (GainText* shown : ShownGains(game)) {
            const engine::Transform& place = shown->GetTransform();
            const float half = shown->GetObject().GetComponent<engine::RectTransform>()->size.y *
                               0.5f * place.LossyScale().y;
            const float top = camera->WorldToScreen(place.Position() + engine::Vec2{0, half}).y;
            EXPECT_LE(top, labelBottom) << "frame " << frame;
            ++seen;
        }
    }
    EXPECT_GT(seen, 0);
}

// Relative luminance, as contrast ratios are reckoned.
float Luminance(engine::Color c) {
    auto linear = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A "+1" in the theme colour lands on a field of the same hue: in every theme the number wears
// an opaque dark ring a few pixels wide that contrasts with its fill, so the bright fill reads
// on a light field and the ring on any other.
TEST(GainNumberTest, ReadsOnTheFieldOfEveryTheme) {
    testing::ScratchSave save("gain-themes");
    testing::GameScene game(save);
    ParticleController* pc = ParticleController::instance;
    ASSERT_NE(pc, nullptr);
    CharacterData* cd = pc->CData;
    const engine::Camera* camera = engine::Camera::Main(game.Scene());
    for (size_t theme = 0; theme < cd->pallette.size(); ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        cd->SetVisualId(static_cast<int32_t>(theme) * CharacterData::kStagesPerTheme);
        pc->SetBG();
        const engine::Color fill = cd->CurrentTheme();
        GainText* gain = nullptr;
        for (int frame = 0; frame < 60 * 20 && !gain; ++frame) {
            game.Frames(1);
            for (GainText* shown : ShownGains(game)) {
                const engine::Color c = shown->tmp->color;
                if (c.r == fill.r && c.g == fill.g && c.b == fill.b) gain = shown;
            }
        }
        ASSERT_NE(gain, nullptr) << "no pixel was collected";
        const engine::Label& text = *gain->tmp;
        EXPECT_GE(text.outlineAlpha * text.outlineColor.a, 0.95f) << "the ring is opaque";
        const engine::Vec2 at = text.GetTransform().Position();
        const float unit = text.GetTransform().LossyScale().x;
        const float ringPixels =
            text.outlineWidth *
            (camera->WorldToScreen(at + engine::Vec2{unit, 0}).x - camera->WorldToScreen(at).x);
        EXPECT_GE(ringPixels, 3) << "the ring is wide enough to see at a glance";
        EXPECT_GE(Contrast(fill, text.outlineColor), 4.5f) << "the fill stands out of its ring";
    }
}

}  // namespace
}  // namespace pixling
