// The save groups the battle writes, read back into fresh assets: what one run saves the next
// run finds under the same keys.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/value_assets.h"
#include "platform/store/save_store.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

struct Assets {
    CharacterData data;
    IntegerList collected;
    Evol evol;
    RelicSheet relics;
    BigIntegerVariable pixel, whitePixel, crystal;

    Assets() {
        data.VisualCollected = &collected;
        for (int i = 0; i < 3; ++i) relics.dataArray.push_back(std::make_unique<RelicSheetData>());
        // Enough forms for the ones the cases store: a form beyond the rows is brought back.
        for (int i = 0; i < 8; ++i) evol.dataArray.push_back(std::make_unique<EvolData>());
    }
    void Wire(SaveManager& save, engine::SaveStore& store) {
        save.store = &store;
        save.cData = &data;
        save.evol = &evol;
        save.collected = &collected;
        save.relicSheet = &relics;
        save.pixel = &pixel;
        save.whitePixel = &whitePixel;
        save.crystal = &crystal;
    }
};

class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time off each other's file.
        file = std::filesystem::temp_directory_path() /
               ("pixling-save-manager-test-" + std::to_string(getpid()) + ".db");
        std::filesystem::remove(file);
    }
    void TearDown() override { std::filesystem::remove(file); }
    std::filesystem::path file;
};

TEST_F(SaveManagerTest, CharacterRelicsAndResourcesComeBack) {
    {
        // The inner scope destroys this store before the same file is opened again below.
        engine::SaveStore store(file);
        Assets before;
        SaveManager save;
        before.Wire(save, store);
        before.data.visualFlag = 4;
        before.data.SetId(5);
        // Set to 52 so that a restored level would stand out from the 0 expected after loading.
        before.data.SetExpLevel(52);
        before.evol.dataArray[1]->SetIsrewarded(true);
        before.relics.dataArray[2]->SetLevel(3);
        // Thirty digits, far beyond 64 bits, so any narrowing on the way would change the value.
        before.crystal.SetValue(BigInteger("123456789012345678901234567890"));
        save.SaveCharacter();
        save.SaveRelics();
        save.SaveResources();
    }
    engine::SaveStore store(file);
    Assets after;
    SaveManager load;
    after.Wire(load, store);
    load.relicSheet = nullptr;  // these rows belong to no content, so they cannot re-attach
    load.LoadAll();
    EXPECT_EQ(after.data.Id(), 5);
    EXPECT_EQ(after.data.VisualId(), 5);
    // The level display is recomputed from the pixel progress, not restored.
    EXPECT_EQ(after.data.ExpLevel(), 0);
    EXPECT_EQ(after.data.visualFlag, 4);
    EXPECT_TRUE(after.evol.dataArray[1]->Isrewarded());
    EXPECT_FALSE(after.evol.dataArray[0]->Isrewarded());
    EXPECT_EQ(after.collected.list, std::vector<int32_t>{5});
    EXPECT_EQ(after.crystal.Value(), BigInteger("123456789012345678901234567890"));
    // Read straight from the store, as the loading manager has no relic sheet: one level per row
    // in order, with only index 2 raised to 3.
    EXPECT_EQ(store.Load<std::vector<int32_t>>("relicSheet", {}), (std::vector<int32_t>{0, 0, 3}));
}

TEST_F(SaveManagerTest, MissingKeysKeepTheContentValues) {
    engine::SaveStore store(file);
    Assets assets;
    assets.crystal.SetValue(BigInteger(70));
    assets.data.SetExpLevel(3);
    SaveManager load;
    assets.Wire(load, store);
    load.LoadAll();
    EXPECT_EQ(assets.crystal.Value(), BigInteger(70));
    EXPECT_EQ(assets.data.ExpLevel(), 3);
    // Without a store nothing is written and nothing fails.
    SaveManager none;
    none.SaveCharacter();
    none.SaveOnExit();
}

}  // namespace
}  // namespace pixling
