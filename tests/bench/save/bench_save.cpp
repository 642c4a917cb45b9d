// The save of a late game in the real main scene: every sheet at its highest level, every list
// full, big amounts; the cost of restoring all of it at start (LoadAll) and of writing all of it
// (SaveAll), each on one core.

#include <benchmark/benchmark.h>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "numbers/ability_sheet.h"
#include "numbers/object_info_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "progression/achieve_sheet.h"
#include "progression/tutorial_sheet.h"
#include "scenes/game_scene.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

// A late game: every row at its highest level, every flag set, amounts of a hundred digits.
void MakeLateGame(testing::GameScene& game) {
    SaveManager& m = *SaveManager::instance;
    for (auto& row : m.abilitySheet->dataArray) row->SetLevel(row->Maxlevel());
    for (auto& row : m.skillSheet->dataArray) row->SetLevel(row->Maxlevel());
    for (auto& row : m.relicSheet->dataArray) row->SetLevel(row->Maxlevel());
    for (auto& row : m.achieveSheet->dataArray) row->SetLevel(row->Max());
    for (auto& row : m.tutorialSheet->dataArray) row->SetIsshown(true);
    for (auto& row : m.evol->dataArray) row->SetIsrewarded(true);
    auto* objects = game.Scene().GetContent().Get<ObjectInfoSheet>(ObjectInfoSheetData::kSheetPath);
    for (auto& row : objects->dataArray) row->SetCurrentlevel(ObjectInfoSheetData::kMaxLevel);
    const BigInteger huge = BigInteger(10).Pow(100) - BigInteger(1);
    m.pixel->SetValue(huge);
    m.whitePixel->SetValue(huge);
    m.crystal->SetValue(huge);
    m.cData->SetId(static_cast<int32_t>(m.evol->size()) - 1);
    for (int i = 0; i < 40; ++i) m.collected->list.push_back(i);
    m.currentWave->SetValue(999);
    m.SaveAll();
}

struct LateGame {
    testing::ScratchSave save{"bench"};
    testing::GameScene game{save};
    LateGame() {
        game.Frames(1);
        MakeLateGame(game);
    }
};

LateGame& Shared() {
    static LateGame late;
    return late;
}

void BM_LoadAllLateGame(benchmark::State& state) {
    Shared();
    for (auto _ : state) SaveManager::instance->LoadAll();
}
BENCHMARK(BM_LoadAllLateGame)->Unit(benchmark::kMillisecond);

void BM_SaveAllLateGame(benchmark::State& state) {
    Shared();
    for (auto _ : state) SaveManager::instance->SaveAll();
}
BENCHMARK(BM_SaveAllLateGame)->Unit(benchmark::kMillisecond);

void BM_SaveOnExitLateGame(benchmark::State& state) {
    Shared();
    for (auto _ : state) SaveManager::instance->SaveOnExit();
}
BENCHMARK(BM_SaveOnExitLateGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pixling

BENCHMARK_MAIN();
