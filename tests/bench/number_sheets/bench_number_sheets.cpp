// Costs of the numbers' everyday work: loading and checking a sheet, recomputing and reading
// an ability value, a skill duration, and handing out pooled objects.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "numbers/number_sheets.h"
#include "numbers/prefab_pool.h"
#include "numbers/sheet_loader.h"
#include "platform/core/scene.h"

namespace pixling {
namespace {

// Starting from an explicit array keeps "rows" an array even for zero rows, where a default json
// value would be null.
nlohmann::json AbilityDocument(int rows) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) {
        // Row i takes ability type i % 14, with remainders 1, 6 and 11 to 13 replaced by 2: rows 0
        // to 7 get 0, 2, 2, 3, 4, 5, 2, 7, and row 14 starts again at 0.
        list.push_back({{"id", i},
                        {"level", i},
                        {"basevalue", "123456789012345678901234567890"},
                        {"cost", 100},
                        {"costinterval", 2},
                        {"name", "name"},
                        {"expl", "text"},
                        {"costchangeinterval", 5},
                        {"interval", 5},
                        {"maxlevel", 100},
                        {"abilitytype", i % 14 == 1 || i % 14 == 6 || i % 14 >= 11 ? 2 : i % 14},
                        {"resourcetype", 0},
                        {"modtype", 1},
                        {"suffix", ""},
                        {"forgrowth", false}});
    }
    return {{"SheetName", "AbilitySheet"}, {"WorksheetName", "Sheet1"}, {"rows", list}};
}

void BM_ParseAbilitySheet(benchmark::State& state) {
    // Built before the loop, so only the parse is timed. Rows count as items, which makes the 16
    // and 256 row runs comparable in rows per second.
    nlohmann::json doc = AbilityDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ParseSheet<AbilitySheet>(doc, "bench.json"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseAbilitySheet)->Arg(16)->Arg(256);

// The base value has 30 digits, more than 64 bits can hold, and the modifiers mix one add with two
// mult.
AbilitySheetData AttackRow(int level) {
    AbilitySheetData row;
    row.SetABILITYTYPE(AbilityType::ATK);
    row.SetBasevalue("123456789012345678901234567890");
    row.SetLevel(level);
    row.AddModifer({3.5f, ModType::add, nullptr});
    row.AddModifer({1.25f, ModType::mult, nullptr});
    row.AddModifer({1.1f, ModType::mult, nullptr});
    return row;
}

void BM_AbilityValueRecompute(benchmark::State& state) {
    AbilitySheetData row = AttackRow(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Without this, the passes after the first would time the same read as
        // BM_AbilityValueCached.
        row.SetToDirty();
        benchmark::DoNotOptimize(row.Value());
    }
}
BENCHMARK(BM_AbilityValueRecompute)->Arg(10)->Arg(100);

void BM_AbilityValueCached(benchmark::State& state) {
    AbilitySheetData row = AttackRow(100);
    // The first read does the calculation outside the timing.
    row.Value();
    for (auto _ : state) benchmark::DoNotOptimize(row.Value());
}
BENCHMARK(BM_AbilityValueCached);

void BM_SkillLastingTimeRecompute(benchmark::State& state) {
    SkillSheetData row;
    row.SetBasevalue(10);
    row.SetInterval(2);
    row.SetLevel(20);
    row.AddModifer({3.7f, ModType::add, nullptr});
    row.AddModifer({1.1f, ModType::mult, nullptr});
    for (auto _ : state) {
        row.SetToDirty();
        benchmark::DoNotOptimize(row.LastingTime());
    }
}
BENCHMARK(BM_SkillLastingTimeRecompute);

void BM_BoundedPoolRoundRobin(benchmark::State& state) {
    engine::Content content("/nonexistent");
    // Must carry the name the pool is given below. The builder adds nothing, so no prefab content
    // weighs on the figure.
    content.RegisterTemplate("Prefabs/GainNumber", [](engine::Object&) {});
    engine::FixedClock clock;
    engine::Scene scene(content, clock);
    LimitedPrefabPool pool(scene, "Prefabs/GainNumber", nullptr, 20);
    // Takes as many objects as the pool's limit of 20 and returns none, so timing starts with the
    // limit reached.
    for (int i = 0; i < 20; ++i) pool.GetObject();
    for (auto _ : state) benchmark::DoNotOptimize(pool.GetObject());
}
BENCHMARK(BM_BoundedPoolRoundRobin);

}  // namespace
}  // namespace pixling

BENCHMARK_MAIN();
