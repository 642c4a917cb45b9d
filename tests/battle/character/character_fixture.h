/*
 * Builds a small scene in which a character controller is wired by hand to sheets from the content
 * and to variables that are members of the fixture, so a test can set or read those members
 * directly. SetUp loads the sheets, builds the objects, runs one frame and then fixes the field
 * bounds. After that a test moves time with Step or with scene.Frame, and Force pins the number
 * that an ability row yields.
 */
#pragma once
// A field with one character on the content's real sheets, no walls and no
// gravity, so each test drives the controller and reads the body directly.

#include <gtest/gtest.h>

#include <memory>

#include "battle/character_controller.h"
#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "numbers/ability_sheet.h"
#include "numbers/number_sheets.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/video/sprite_renderer.h"
#include "presentation/view_scaler.h"

namespace pixling {

class CharacterFixture : public ::testing::Test {
protected:
    // About 0.0167 s, shorter than the 0.02 s of Step, so one such frame need not contain a
    // physics step.
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        RegisterNumberSheets(content);
        RegisterEconomySheets(content);
        abilities = content.Get<AbilitySheet>(AbilitySheetData::kSheetPath);
        skills = content.Get<SkillSheet>(SkillSheetData::kSheetPath);
        relics = content.Get<RelicSheet>("ScriptableObject/RelicSheet");
        evol = content.Get<Evol>(EvolData::kSheetPath);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with a null sheet.
        ASSERT_TRUE(abilities && skills && relics && evol);
        collected = std::make_unique<IntegerList>();
        // The data only borrows the list. The fixture owns it and declares it before data, so it
        // is destroyed after data.
        data.VisualCollected = collected.get();

        scene.Build([&] {
            engine::Object* body = scene.CreateObject("Character");
            rb = body->AddComponent<engine::Rigidbody>();
            rb->SetGravityScale(0);
            // With mass 1 an impulse changes the velocity by its own number, which keeps expected
            // speeds easy to work out.
            rb->SetMass(1);
            body->AddComponent<engine::BoxCollider>();
            sprite = body->AddComponent<engine::SpriteRenderer>();
            engine::Object* magnet = scene.CreateObject("Magnet", body);
            magnet->AddComponent<engine::CircleCollider>()->SetTrigger(true);
            engine::Object* auraObject = scene.CreateObject("Aura", body);
            aura = auraObject->AddComponent<engine::SpriteRenderer>();
            auraObject->SetActive(false);
            view = scene.CreateObject("View")->AddComponent<ViewScaler>();

            character = body->AddComponent<CharacterController>();
            character->CData = &data;
            character->EvolDB = evol;
            character->relicDB = relics;
            character->abilityDB = abilities;
            character->skillDB = skills;
            character->timeScale = &timeScale;
            character->crystal = &crystal;
            character->Transformer = &transformer;
            character->aura = aura;
            character->viewScaler = view;
        });
        scene.Frame(kFrame);
        // Field bounds as a 720 x 1280 screen at half-height 6 shows them.
        view->LeftBottom = {-3.375f, -6};
        // 6 * 720 / 1280 = 3.375. The bounds are written after the first frame, so nothing that
        // runs in that frame can replace them.
        view->RightTop = {3.375f, 6};
    }

    // Runs one physics step (a frame of exactly one step's real time).
    void Step() { scene.Frame(0.02f); }

    // An ability row made to read `value` (no level, no modifiers).
    static void Force(AbilitySheetData* row, const char* value) {
        // A failed assertion here leaves this helper only; the calling test goes on.
        ASSERT_NE(row, nullptr);
        row->SetLevel(0);
        row->SetBasevalue(value);
        ASSERT_EQ(row->Value(), BigInteger(value));
    }

    // The clock and content come before the scene because its initialiser takes both, and members
    // are constructed in declaration order.
    engine::FixedClock clock;
    engine::Content content;
    engine::Scene scene{content, clock};
    AbilitySheet* abilities = nullptr;
    SkillSheet* skills = nullptr;
    RelicSheet* relics = nullptr;
    Evol* evol = nullptr;
    std::unique_ptr<IntegerList> collected;
    CharacterData data;
    IntegerVariable timeScale{1};
    IntegerVariable transformer;
    BigIntegerVariable crystal{BigInteger(0)};
    engine::Rigidbody* rb = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::SpriteRenderer* aura = nullptr;
    ViewScaler* view = nullptr;
    CharacterController* character = nullptr;
};

}  // namespace pixling
