// The creature's rules as they play out in the scene `pixling` builds: the rescue margins around
// the visible field, critical rates of 0 and 100, a drag of exactly half the longest not shooting,
// the relic row each grade up raises, the boss hunt's reset button at its bound, the visible field
// following the camera, and a first start on a Korean system.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_ui.h"
#include "battle/character_controller.h"
#include "economy/character_data.h"
#include "numbers/ability_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "presentation/text_manager.h"
#include "presentation/view_scaler.h"
#include "progression/gotcha_popup.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

using engine::Vec2;

CharacterController& Character(testing::GameScene& game) {
    auto* character = game.Find<CharacterController>();
    EXPECT_NE(character, nullptr);
    return *character;
}

// Frames until the physics has stepped once more (a frame may hold no step).
void OnePhysicsStep(testing::GameScene& game) {
    const int64_t before = game.Scene().GetTime().physicsStepCount;
    for (int i = 0; i < 10 && game.Scene().GetTime().physicsStepCount == before; ++i) {
        game.Frames(1);
    }
    ASSERT_GT(game.Scene().GetTime().physicsStepCount, before);
}

// The margins are measured from the edges of the visible field the scene found: one unit
// beyond the right edge, two beyond the others.
TEST(CharacterScene, AFlightPastTheRescueMarginsIsBroughtBackToTheMiddle) {
    testing::ScratchSave save("rescue");
    testing::GameScene game(save);
    game.Frames(3);
    CharacterController& character = Character(game);
    ASSERT_NE(character.viewScaler, nullptr);
    const Vec2 lb = character.viewScaler->LeftBottom;
    const Vec2 rt = character.viewScaler->RightTop;
    ASSERT_LT(lb.x, rt.x);
    struct Case {
        const char* where;
        Vec2 at;
        bool rescued;
    };
    const std::vector<Case> cases = {
        {"right, 1.2 out", {rt.x + 1.2f, 0}, true}, {"right, 0.8 out", {rt.x + 0.8f, 0}, false},
        {"left, 2.2 out", {lb.x - 2.2f, 0}, true},  {"left, 1.8 out", {lb.x - 1.8f, 0}, false},
        {"below, 2.2 out", {0, lb.y - 2.2f}, true}, {"below, 1.8 out", {0, lb.y - 1.8f}, false},
        {"above, 2.2 out", {0, rt.y + 2.2f}, true}, {"above, 1.8 out", {0, rt.y + 1.8f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        character.GetTransform().SetPosition(c.at);
        character.rb->SetVelocity({0.5f, 0});
        OnePhysicsStep(game);
        const Vec2 now = character.GetTransform().Position();
        if (c.rescued) {
            EXPECT_LT(now.Length(), 0.1f) << now.x << ", " << now.y;
        } else {
            // Left where it was (the walls may push it a little), not brought back.
            EXPECT_GT(now.Length(), 2.0f) << now.x << ", " << now.y;
        }
        EXPECT_NEAR(character.rb->Velocity().x, 0.5f, 0.05f) << "the flight goes on";
        character.GetTransform().SetPosition({0, 0});
        character.rb->SetVelocity({});
        OnePhysicsStep(game);
    }
}

// An ability row made to read `value` (no level, no relic or skill on it).
void Force(AbilitySheetData* row, const char* value) {
    ASSERT_NE(row, nullptr);
    row->SetLevel(0);
    row->SetBasevalue(value);
    ASSERT_EQ(row->Value(), BigInteger(value));
}

TEST(CharacterScene, CriticalRatesOfZeroAndAHundredNeverAndAlwaysCrit) {
    testing::ScratchSave save("critical");
    testing::GameScene game(save);
    game.Frames(3);
    CharacterController& character = Character(game);
    Force(character.ATK(), "1000");
    Force(character.CriticalDamage(), "250");
    struct Case {
        const char* rate;
        int64_t damage;
        bool critical;
    };
    for (const Case& c : {Case{"100", 2500, true}, Case{"0", 1000, false}}) {
        SCOPED_TRACE(std::string("rate ") + c.rate);
        Force(character.CriticalRate(), c.rate);
        for (int hit = 0; hit < 200; ++hit) {
            const BigInteger damage = character.Damage();
            ASSERT_EQ(damage, BigInteger(c.damage));
            ASSERT_EQ(character.IsCritical(damage), c.critical);
        }
    }
}

// The longest drag is a fifth of the screen width; only a release past half of it makes the
// flight hold its least speed.
TEST(CharacterScene, ExactlyHalfADragDoesNotShootAndJustPastHalfDoes) {
    testing::ScratchSave save("half-drag");
    testing::GameScene game(save);
    game.Frames(3);
    CharacterController& character = Character(game);
    const float longest = character.maxDrag;
    ASSERT_NEAR(longest, engine::Display::Current().Width() / 5.0f, 0.5f);
    struct Case {
        float share;
        bool shoots;
    };
    for (const Case& c : {Case{0.5f, false}, Case{0.52f, true}, Case{1.5f, true}}) {
        SCOPED_TRACE("share " + std::to_string(c.share));
        character.willingToShoot = false;
        // The drag is measured from where it began (past the press's tap distance).
        const Vec2 from{360, 640};
        game.Press(from);
        game.Frames(1);
        game.Move({from.x, from.y - 30});
        game.Frames(1);
        const Vec2 start = character.dragStartPos;
        ASSERT_LT(start.y, from.y) << "the drag began";
        const Vec2 to{start.x, start.y - c.share * longest};
        game.Move(to);
        game.Frames(1);
        game.Release(to);
        game.Frames(1);
        EXPECT_EQ(character.willingToShoot, c.shoots);
        game.Seconds(2);
    }
}

// A grade up (the last form of a line) raises the relic row of that line; a row already at its
// highest level pays 4000 crystals instead, and the reward popup says which.
TEST(CharacterScene, AGradeUpRaisesItsLinesRelicRowOrPaysCrystals) {
    struct Case {
        int32_t fromForm;
        size_t relicRow;
        bool maxed;
    };
    for (const Case& c :
         {Case{3, 3, false}, Case{7, 7, false}, Case{11, 11, false}, Case{7, 7, true}}) {
        SCOPED_TRACE("form " + std::to_string(c.fromForm) + (c.maxed ? ", relic at its top" : ""));
        testing::ScratchSave save("grade-up");
        testing::GameScene game(save);
        game.Frames(3);
        CharacterController& character = Character(game);
        RelicSheetData& row = (*character.relicDB)[c.relicRow];
        if (c.maxed) row.SetLevel(row.Maxlevel());
        const int32_t level = row.Level();
        const BigInteger crystals = character.crystal->Value();
        // The last form of a line, reached by the grade ups before it.
        character.CData->SetId(c.fromForm);
        character.CData->visualFlag = c.fromForm - 3;
        character.LevelUp();
        game.Frames(2);
        EXPECT_EQ(character.CData->Id(), c.fromForm + 1);
        if (c.maxed) {
            EXPECT_EQ(row.Level(), level);
            EXPECT_EQ(character.crystal->Value(), crystals + BigInteger(4000));
            EXPECT_EQ(character.lastReward.level, "+4000");
        } else {
            EXPECT_EQ(row.Level(), level + 1);
            EXPECT_EQ(character.crystal->Value(), crystals);
            EXPECT_EQ(character.lastReward.level, "+1");
        }
        EXPECT_NE(game.Find<GotchaPopup>(), nullptr) << "the reward popup shows it";
    }
}

// The reset button draws another line to hunt while more than 7 of the 40 forms are missing.
TEST(CharacterScene, TheHuntsResetButtonShowsWhileMoreThanSevenFormsAreMissing) {
    constexpr Vec2 kHuntMenu{54, 1110};
    struct Case {
        int collected;
        bool shown;
    };
    for (const Case& c : {Case{32, true}, Case{33, false}, Case{0, true}, Case{40, false}}) {
        SCOPED_TRACE(std::to_string(c.collected) + " forms collected");
        testing::ScratchSave save("hunt-bound");
        testing::GameScene game(save);
        game.Frames(3);
        auto* ui = game.Find<BattleUI>(true);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->VisualCollected, nullptr);
        ui->VisualCollected->list.clear();
        for (int form = 0; form < c.collected; ++form) ui->VisualCollected->list.push_back(form);
        game.Tap(kHuntMenu);
        ASSERT_NE(game.Scene().Find("HuntPage"), nullptr) << "the hunt page opened";
        EXPECT_EQ(ui->resetButton->GetObject().ActiveInHierarchy(), c.shown);
    }
}

// The field's edges are where the main camera's view ends, less the button columns at the
// sides: the markers sit on the midpoints of the field's edges as the camera shows them.
TEST(CharacterScene, TheVisibleFieldIsWhatTheMainCameraShows) {
    testing::ScratchSave save("field-bounds");
    testing::GameScene game(save);
    game.Frames(3);
    auto* scaler = game.Find<ViewScaler>(true);
    ASSERT_NE(scaler, nullptr);
    engine::Camera* camera = engine::Camera::Main(game.Scene());
    ASSERT_NE(camera, nullptr);
    const Vec2 lb = camera->WorldToScreen(scaler->LeftBottom);
    const Vec2 rt = camera->WorldToScreen(scaler->RightTop);
    const float width = static_cast<float>(engine::Display::Current().Width());
    EXPECT_GT(scaler->sideInset, 0) << "the button columns are taken out";
    EXPECT_NEAR(lb.x, scaler->sideInset, 0.5f);
    EXPECT_NEAR(rt.x, width - scaler->sideInset, 0.5f);
    const engine::Rect view = camera->PixelRect();
    EXPECT_NEAR(lb.y, view.y, 0.5f);
    EXPECT_NEAR(rt.y, view.y + view.h, 0.5f);
    for (engine::Object* marker : {scaler->Top, scaler->Bottom, scaler->Left, scaler->Right}) {
        if (!marker) continue;  // the scene places only the markers it uses
        const Vec2 at = camera->WorldToScreen(marker->GetTransform().Position());
        const float inset = scaler->sideInset;
        const bool onAnEdge =
            std::abs(at.x - inset) < 0.5f || std::abs(at.x - (width - inset)) < 0.5f ||
            std::abs(at.y - view.y) < 0.5f || std::abs(at.y - (view.y + view.h)) < 0.5f;
        EXPECT_TRUE(onAnEdge) << marker->Name() << " at " << at.x << ", " << at.y;
    }
}

// The system's language, as the program's first start reads it from the environment.
class SystemLocale {
public:
    explicit SystemLocale(const char* lang) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* v = std::getenv(name)) kept_.push_back({name, v});
            ::unsetenv(name);
        }
        ::setenv("LANG", lang, 1);
    }
    ~SystemLocale() {
        ::unsetenv("LANG");
        for (const auto& [name, value] : kept_) ::setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::string>> kept_;
};

TEST(CharacterScene, AFirstStartOnAKoreanSystemShowsKoreanAndStoresNoChoice) {
    testing::ScratchSave save("korean", /*firstStart=*/true);
    {
        const SystemLocale korean("ko_KR.UTF-8");
        testing::GameScene game(save);
        game.Frames(3);
        ASSERT_NE(TextManager::instance, nullptr);
        EXPECT_EQ(TextManager::instance->languageKey, kKorean);
        const std::string settings = TextManager::instance->GetText("Settings");
        EXPECT_NE(settings, "Settings");
        // Some label on the screen reads a Korean text.
        bool seen = false;
        for (engine::Object* root : game.Scene().Roots()) {
            for (engine::Label* label : root->GetComponentsInChildren<engine::Label>(false)) {
                seen = seen || label->Text().find("\xEC") != std::string::npos ||
                       label->Text().find("\xEB") != std::string::npos ||
                       label->Text().find("\xEA") != std::string::npos;
            }
        }
        EXPECT_TRUE(seen) << "a Korean label is shown";
    }
    engine::SaveStore store(save.Path());
    EXPECT_FALSE(store.HasKey("language")) << "the system's language is no choice of the player";
}

}  // namespace
}  // namespace pixling
