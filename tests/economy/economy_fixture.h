#pragma once
// A small economy in a scene: hand-made ability, skill and evolution sheets, the shared assets,
// the time manager, the particle controller with a rain emitter and its collecting handler, and
// a character stand-in that records what the economy asks of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/character_data.h"
#include "economy/economy_seams.h"
#include "economy/evol_sheet.h"
#include "economy/game_clock.h"
#include "economy/particle_controller.h"
#include "economy/particle_event_handler.h"
#include "economy/time_manager.h"
#include "numbers/ability_sheet.h"
#include "numbers/errors.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_emitter.h"
#include "platform/particles/particle_reports.h"
#include "platform/physics/collider.h"
#include "presentation/text_manager.h"
#include "scenes/main/game_prefabs.h"

namespace pixling::testing {

// Records the economy's calls; LevelUp advances the form as the character does.
class FakeCharacter : public engine::Component, public ConnectedCharacter {
public:
    CharacterData* cData = nullptr;
    int levelUps = 0;
    int attackReloads = 0;
    bool changing = false;
    std::string levelText;

    engine::Object& Body() override { return GetObject(); }
    // With a character connected the controller leaves the advance to this call; without one it
    // moves the id itself. cData must be set before, as it is dereferenced here.
    void LevelUp() override {
        ++levelUps;
        cData->SetId(cData->Id() + 1);
    }
    void ReloadAttackBase() override { ++attackReloads; }
    void SetLevelText(const std::string& text) override { levelText = text; }
    bool IsChanging() const override { return changing; }
    engine::Vec2 BodyOffset() const override { return {0.2f, 0}; }
    // Width and height differ, so swapped axes would show up in the position of a gain text.
    engine::Vec2 BodySize() const override { return {1, 2}; }
};

class TutorialSpy : public TutorialSlot {
public:
    int levelChecks = 0;
    void CheckTutorial(TutorialParamEnum param) override {
        // Other parameters are ignored, so the count rises for level announcements alone.
        if (param == TutorialParamEnum::level) ++levelChecks;
    }
};

// The value grows by `interval` a level: base 2 with interval 1 gives 3 after one upgrade, and
// base 0 with interval 10 gives 30 at level 3.
inline AbilitySheetData Ability(AbilityType type, const std::string& base, int interval = 1) {
    AbilitySheetData row;
    row.SetABILITYTYPE(type);
    row.SetBasevalue(base);
    row.SetInterval(interval);
    row.SetMaxlevel(100);
    return row;
}

inline SkillSheetData Skill(AbilityType type) {
    SkillSheetData row;
    row.SetABILITYTYPE(type);
    return row;
}

// The constructor fills the data but builds no scene, which leaves each test free to change rows
// and assets before it calls Start.
class EconomyTest : public ::testing::Test {
protected:
    static constexpr int32_t kStartClock = 1000;
    static constexpr float kFrame = 1.0f / 60;

    engine::Content content;
    engine::FixedClock clock{kClockEpochLocalSeconds + kStartClock};
    std::unique_ptr<engine::Scene> scene;

    AbilitySheet abilities;
    SkillSheet skills;
    Evol evol;
    BigIntegerVariable pixel;
    BigIntegerVariable coins;
    BigIntegerVariable valuePerCoin{BigInteger(3)};
    IntegerVariable timeScale{1};
    IntegerVariable lastChanged;
    IntegerVariable lastBacked;
    Timer timer;
    IntegerList collected;
    CharacterData cData;
    std::string counterText;
    TutorialSpy tutorial;

    // Non-owning pointers into the scene, null until Start; character and body stay null after
    // Start(false).
    TimeManager* time = nullptr;
    ParticleController* pc = nullptr;
    ParticleEventHandler* rainHandler = nullptr;
    FakeCharacter* character = nullptr;
    engine::Object* body = nullptr;

    EconomyTest() {
        abilities.Add(Ability(AbilityType::ValuePerPixel, "1", 0));
        abilities.Add(Ability(AbilityType::RainingFrequency, "2"));
        abilities.Add(Ability(AbilityType::FairDeal, "0", 10));
        abilities.Add(Ability(AbilityType::DiscountRate, "0", 10));
        skills.Add(Skill(AbilityType::TwiceValue));
        skills.Add(Skill(AbilityType::PixelFall));
        // The position in this list is the form id: id 2 needs 10000, id 3 just 500, and id 4 is
        // the last form.
        for (const char* need : {"50", "8100", "10000", "500", "1000000"}) {
            EvolData row;
            row.SetNeed(need);
            evol.Add(row);
        }
        cData.pallette = {{0.5f, 1, 0.4f, 1}, {1, 0.5f, 0.2f, 1}};
        cData.VisualCollected = &collected;
        cData.magneticPowerScale = 2;
        // Set before the scene exists, so the text written during the first frame is caught as
        // well.
        pixel.showText = [this](const std::string& t) { counterText = t; };
        RegisterGamePrefabs(content);
    }

    ~EconomyTest() override {
        // Members are destroyed in reverse order of declaration, so without this the sheets and
        // counters would go before the scene whose components point to them.
        scene.reset();
        // The spy is a member of this fixture, so the global pointer must not outlive it into the
        // next test.
        TutorialSlot::instance = nullptr;
    }

    // Builds the scene; `before` may change the rows and assets first.
    void Start(bool withCharacter = true) {
        TutorialSlot::instance = &tutorial;
        scene = std::make_unique<engine::Scene>(content, clock);
        scene->Build([&] {
            engine::Object* root = scene->CreateObject("Managers");
            root->AddComponent<TextManager>();
            time = root->AddComponent<TimeManager>();
            time->timeScale = &timeScale;
            time->t = &timer;
            time->lastChanged = &lastChanged;
            time->lastBacked = &lastBacked;

            engine::Object* world = scene->CreateObject("WorldCanvas");
            engine::Object* pcObject = scene->CreateObject("ParticleController");
            pc = pcObject->AddComponent<ParticleController>();
            pc->Pixel = &pixel;
            pc->CData = &cData;
            pc->evolDB = &evol;
            pc->abilityDB = &abilities;
            pc->skillDB = &skills;
            pc->worldCanvas = world;
            engine::Object* rain = scene->CreateObject("BasicRain", pcObject);
            pc->basicRain = rain->AddComponent<engine::ParticleEmitter>();
            rainHandler = rain->AddComponent<ParticleEventHandler>();
            rainHandler->Pixel = &pixel;
            engine::Object* skillRain = scene->CreateObject("SkillRain", pcObject);
            pc->skillRain = skillRain->AddComponent<engine::ParticleEmitter>();

            if (withCharacter) {
                body = scene->CreateObject("Character");
                body->SetLayer(ParticleEventHandler::kBodyLayer);
                character = body->AddComponent<FakeCharacter>();
                character->cData = &cData;
                // Connected inside the same build, so the character is in place when the first
                // frame runs.
                cData.Connected = character;
            }
            BuildMore();
        });
        // After this frame the counter text and the rain rate are set, and tests read them
        // straight after Start.
        scene->Frame(kFrame);
    }

    // More of the field, made with the rest so it is there when the controller starts.
    virtual void BuildMore() {}

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Frame(kFrame);
    }
    // One evolution check: the 6-frame cadence comes round once.
    void Check() { Frames(ParticleController::kCadenceFrames); }
    // The result is dereferenced unchecked, so the type must be one of the rows added in the
    // constructor.
    AbilitySheetData& Row(AbilityType type) { return *abilities.FindWithType(type); }
    SkillSheetData& SkillRow(AbilityType type) { return *skills.FindWithType(type); }
};

}  // namespace pixling::testing
