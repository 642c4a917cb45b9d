// Requirement, progress and evolution of the particle controller.

#include <gtest/gtest.h>

#include "economy_fixture.h"

namespace pixling::testing {
namespace {

using EvolutionTest = EconomyTest;

TEST_F(EvolutionTest, RequirementTakesTheFairDealPercentageThenTheDiscount) {
    Start();
    struct Case {
        const char* need;
        int fairDealLevel;  // 10 % a level
        int discountLevel;  // 10 % a level
        const char* expected;
    };
    const Case cases[] = {
        {"10000", 1, 1, "8100"},  // 10 000 x 90 % x 90 %
        {"10000", 0, 0, "10000"},
        {"10000", 0, 3, "7000"},
        {"5000", 2, 0, "4000"},
        {"1234567", 0, 1, "1111110"},  // 111 111 030 / 100
        // A percentage counts at every form, also on a requirement of the last line.
        {"300000000000000000", 2, 0, "240000000000000000"},
        // Far past 100 % a requirement still stays positive.
        {"10000", 20, 0, "100"},
    };
    for (const Case& c : cases) {
        // The levels are set before SetNeeded, which works out the requirement from them and keeps
        // the undiscounted number as RawNeeded.
        Row(AbilityType::FairDeal).SetLevel(c.fairDealLevel);
        Row(AbilityType::DiscountRate).SetLevel(c.discountLevel);
        pc->SetNeeded(BigInteger(c.need));
        EXPECT_EQ(pc->Needed(), BigInteger(c.expected)) << c.need;
        EXPECT_EQ(pc->RawNeeded(), BigInteger(c.need));
    }
}

TEST_F(EvolutionTest, DiscountUpgradeLowersTheShownRequirementAtOnce) {
    cData.SetId(2);  // need 10 000
    Start();
    EXPECT_EQ(counterText, "0/10K");
    // No frame runs after the upgrade, so both the requirement and the text must follow from the
    // upgrade itself.
    Row(AbilityType::DiscountRate).Upgrade();
    EXPECT_EQ(pc->Needed(), BigInteger(9000));
    EXPECT_EQ(counterText, "0/9K");
}

// `stage` is the form id, and the expected level is ten for each stage plus the tenths of
// progress: stage 3 at 0.5 gives 35.
struct ProgressCase {
    int stage;
    const char* need;
    const char* counter;
    float progress;
    int level;
};

class ProgressTest : public EconomyTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, StepsInTenthsAndStopsAtNineTenthsUntilMet) {
    const ProgressCase& c = GetParam();
    cData.SetId(c.stage);
    Start();
    // Replaces the requirement Start took from the sheet, so a case can pair any stage with any
    // need.
    pc->SetNeeded(BigInteger(c.need));
    pixel.SetValue(BigInteger(c.counter));
    EXPECT_FLOAT_EQ(pc->Progress(), c.progress);
    EXPECT_EQ(cData.ExpLevel(), c.level);
    EXPECT_EQ(character->levelText, "Lv." + std::to_string(c.level));
}

// 4000 of 8100 is 4.9 tenths and rounds to 5; 2500 of 10000 is 2.5 and goes to 2, while 3500 is
// 3.5 and goes to 4. 49 of 50 would round to 10 tenths but is held at 9, because the requirement
// is not met.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressTest,
    ::testing::Values(ProgressCase{3, "8100", "4000", 0.5f, 35},  // 49 % rounds up
                      ProgressCase{3, "8100", "8099", 0.9f, 39},  // 99 % would show 1
                      ProgressCase{3, "8100", "8100", 1.0f, 40},  // met
                      ProgressCase{3, "8100", "99999", 1.0f, 40},
                      ProgressCase{1, "10000", "2500", 0.2f, 12},  // a half goes to even
                      ProgressCase{1, "10000", "3500", 0.4f, 14},
                      ProgressCase{0, "10000", "300", 0.0f, 0},
                      ProgressCase{0, "50", "47", 0.9f, 9},  // small requirement
                      ProgressCase{0, "50", "22", 0.4f, 4}, ProgressCase{2, "50", "49", 0.9f, 29}));

// 4050 of 10000 is 4.05 tenths and still rounds to 4, so nothing is announced. Setting
// needProgressUpdate forces one announcement at an unchanged step, and Progress clears the flag
// again.
TEST_F(EvolutionTest, LevelIsAnnouncedOnlyWhenTheStepChangesOrIsAskedFor) {
    cData.SetId(1);
    Start();
    pc->SetNeeded(BigInteger(10000));
    pixel.SetValue(BigInteger(4000));
    pc->Progress();
    // Start and the call above may already have announced a level, so the later counts are
    // compared with this baseline.
    const int checks = tutorial.levelChecks;
    pixel.SetValue(BigInteger(4050));  // still 40 %
    pc->Progress();
    EXPECT_EQ(tutorial.levelChecks, checks);
    // Emptied so that the text expected below can come only from the forced update.
    character->levelText.clear();
    pc->needProgressUpdate = true;
    EXPECT_FLOAT_EQ(pc->Progress(), 0.4f);
    EXPECT_EQ(tutorial.levelChecks, checks + 1);
    EXPECT_EQ(character->levelText, "Lv.14");
    EXPECT_FALSE(pc->needProgressUpdate);
}

// 10042 - 10000 leaves 42, which counts towards the next form's requirement of 500.
TEST_F(EvolutionTest, MetRequirementEvolvesOnTheNextCheckAndKeepsTheSurplus) {
    cData.SetId(2);  // need 10 000, not the final form
    Start();
    pixel.SetValue(BigInteger(10000 + 42));
    Frames(1);
    EXPECT_EQ(cData.Id(), 2);  // not before the 6th frame
    Check();
    EXPECT_EQ(cData.Id(), 3);
    EXPECT_EQ(character->levelUps, 1);
    EXPECT_EQ(pixel.Value(), BigInteger(42));
    EXPECT_EQ(pc->Needed(), BigInteger(500));
    EXPECT_EQ(counterText, "42/500");
}

// 8157 - 50 = 8107 and 8107 - 8100 = 7. The first surplus already meets the next requirement, yet
// the second step waits for another check; 7 of 10000 then changes nothing.
TEST_F(EvolutionTest, LargeSurplusEvolvesOnceACheck) {
    Start();  // stage 0 needs 50, stage 1 needs 8 100
    pixel.SetValue(BigInteger(50 + 8100 + 7));
    Check();
    EXPECT_EQ(cData.Id(), 1);
    EXPECT_EQ(pixel.Value(), BigInteger(8107));
    Check();
    EXPECT_EQ(cData.Id(), 2);
    EXPECT_EQ(pixel.Value(), BigInteger(7));
    Check();
    EXPECT_EQ(cData.Id(), 2);
}

// Full progress of 1 gives scale 2 and level 4 x 10 + 10 = 50. Nothing is subtracted from the
// counter and LevelUp is not called, since no later row exists.
TEST_F(EvolutionTest, FinalFormKeepsTheCounterAndGrowsToDoubleOnce) {
    cData.SetId(4);  // last of the 5 rows, needs 1 000 000
    Start();
    pixel.SetValue(BigInteger(1200000));
    Check();
    EXPECT_EQ(cData.Id(), 4);
    EXPECT_EQ(pixel.Value(), BigInteger(1200000));
    EXPECT_EQ(body->GetTransform().LocalScale(), (engine::Vec2{2, 2}));
    EXPECT_EQ(cData.ExpLevel(), 50);
    EXPECT_EQ(character->levelUps, 0);
    EXPECT_TRUE(pc->IsFull());
    character->levelText.clear();
    Check();
    EXPECT_EQ(character->levelText, "");  // already grown: not again
    EXPECT_EQ(counterText, "1.2M,<size=50%> Final form!");
}

TEST_F(EvolutionTest, FinalFormTextFollowsTheLanguage) {
    cData.SetId(4);
    pixel.SetValue(BigInteger(5));
    Start();
    EXPECT_EQ(counterText, "5,<size=50%> Final form!");
    // Changing the language rewrites the shown text at once, with no frame in between. needUpdate
    // carries the font tag as well as the words.
    TextManager::instance->LanguageChange(kJapanese);
    EXPECT_EQ(pc->needUpdate, std::string(TextManager::kJapaneseFontTag) + "最終進化！");
    EXPECT_EQ(counterText, "5,<size=50%> " + pc->needUpdate);
}

class PanelSpy : public engine::Component, public InfoPanel {
public:
    int refreshes = 0;
    void RefreshInfo() override { ++refreshes; }
};

class ReshapeSpy : public EnemyReshaper {
public:
    int reshapes = 0;
    void ReshapeChildren() override { ++reshapes; }
};

// The closed panel hangs under the same canvas but is inactive, so the refresh must pass it by.
TEST_F(EvolutionTest, EvolutionRefreshesTheActivePanelsAndShapeChangesReachTheSpawner) {
    Start();
    PanelSpy* shown = nullptr;
    PanelSpy* hidden = nullptr;
    scene->Build([&] {
        engine::Object* canvas = scene->CreateObject("MainCanvas");
        shown = scene->CreateObject("Shown", canvas)->AddComponent<PanelSpy>();
        engine::Object* closed = scene->CreateObject("Closed", canvas);
        hidden = closed->AddComponent<PanelSpy>();
        closed->SetActive(false);
        pc->mainCanvas = canvas;
    });
    // Exactly the requirement of form 0: equal is enough to evolve.
    pixel.SetValue(BigInteger(50));
    Check();
    EXPECT_EQ(shown->refreshes, 1);
    EXPECT_EQ(hidden->refreshes, 0);

    ReshapeSpy spawner;
    pc->EnemyChange();  // no spawner yet: nothing to call
    pc->boxGeneratorHodler = &spawner;
    pc->EnemyChange();
    EXPECT_EQ(spawner.reshapes, 1);
}

// 60 - 50 leaves 10, and the id moves although there is no LevelUp to call. The second check finds
// 10 of 8100 and stays.
TEST_F(EvolutionTest, WithoutACharacterTheFormStillAdvances) {
    Start(false);
    pixel.SetValue(BigInteger(60));
    Check();
    EXPECT_EQ(cData.Id(), 1);
    EXPECT_EQ(pixel.Value(), BigInteger(10));
    Check();
    EXPECT_EQ(cData.Id(), 1);
}

// A new value alone does not touch the text, which still reads 0 one frame later. The six frames
// of Check are sure to include a refresh.
TEST_F(EvolutionTest, CounterTextFollowsTheCounterEverySixthFrame) {
    cData.SetId(1);
    Start();
    EXPECT_EQ(counterText, "0/8.1K");
    pixel.SetValue(BigInteger(1234));
    Frames(1);
    EXPECT_EQ(counterText, "0/8.1K");
    Check();
    EXPECT_EQ(counterText, "1.23K/8.1K");
}

// An upgrade sets the rain rate at once, from 2 to 3, while the skill rain is tested after a check
// for both starting and stopping.
TEST_F(EvolutionTest, RainFollowsTheFrequencyAndTheSkillRainTheSkill) {
    Start();
    EXPECT_FLOAT_EQ(pc->basicRain->settings.rateOverTime, 2);
    Row(AbilityType::RainingFrequency).Upgrade();
    EXPECT_FLOAT_EQ(pc->basicRain->settings.rateOverTime, 3);
    SkillRow(AbilityType::PixelFall).SetIson(true);
    Check();
    EXPECT_TRUE(pc->skillRain->IsPlaying());
    SkillRow(AbilityType::PixelFall).SetIson(false);
    Check();
    EXPECT_FALSE(pc->skillRain->IsPlaying());
}

// Look 9 is 2 x 4 + 1, which matches theme 2 and stage 1. Setting the same id twice leaves a
// single 9 in the collected list.
TEST(CharacterDataTest, IdMovesTheLookWithinTheThemeAndCollectsIt) {
    IntegerList collected;
    CharacterData data;
    data.VisualCollected = &collected;
    data.visualFlag = 8;
    data.SetId(5);
    EXPECT_EQ(data.VisualId(), 9);
    data.SetId(5);
    EXPECT_EQ(collected.list, (std::vector<int32_t>{9}));
    EXPECT_EQ(data.Theme(), 2);
    EXPECT_EQ(data.Stage(), 1);
    EXPECT_FLOAT_EQ(data.level(), 0.2f);
    EXPECT_EQ(data.CurrentTheme(), engine::Color::White());  // no palette for the theme
}

// The id, look, level, flag and palette come back as stored, while the magnet power of 7 is left
// out and reads 1 in the new object.
TEST(CharacterDataTest, StoredFormKeepsItsFiveFieldsAndRejectsBadRecords) {
    CharacterData data;
    data.pallette = {{1, 0.5f, 0.25f, 1}};
    data.visualFlag = 4;
    data.SetId(6);
    data.SetExpLevel(63);
    data.magneticPowerScale = 7;
    nlohmann::json stored = data;
    EXPECT_EQ(stored.size(), 5u);
    CharacterData back;
    from_json(stored, back);
    EXPECT_EQ(back.Id(), 6);
    EXPECT_EQ(back.VisualId(), 6);
    EXPECT_EQ(back.ExpLevel(), 63);
    EXPECT_EQ(back.visualFlag, 4);
    EXPECT_EQ(back.pallette, data.pallette);
    EXPECT_FLOAT_EQ(back.magneticPowerScale, 1);  // not stored

    for (const char* field : {"id", "visualId", "expLevel", "visualFlag", "pallette"}) {
        // A fresh copy for each field, so just one field is wrong at a time.
        nlohmann::json broken = stored;
        broken[field] = "x";
        CharacterData target;
        // A level set beforehand shows that a refused record leaves the target's level as it was.
        target.SetExpLevel(5);
        EXPECT_THROW(from_json(broken, target), FormatError) << field;
        EXPECT_EQ(target.ExpLevel(), 5) << field;
    }
    nlohmann::json badColour = stored;
    // A colour without one of its channels is refused too, not filled in with a default.
    badColour["pallette"][0].erase("g");
    CharacterData target;
    EXPECT_THROW(from_json(badColour, target), FormatError);
}

}  // namespace
}  // namespace pixling::testing
