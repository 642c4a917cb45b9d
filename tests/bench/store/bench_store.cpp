// Cost of the save store at the sizes a save manager uses: a few hundred keys
// written in one batch (a whole save), read back one by one (start-up), and
// a single save outside a batch (a purchase).

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/store/save_store.h"
#include "platform/store/temp_folder.h"

namespace engine {
namespace {

struct Fixture {
    testing::TempFolder folder;
    std::vector<std::string> keys;
    std::vector<int> levels = std::vector<int>(40, 17);
    std::string amount = "123456789012345678901234567890";

    explicit Fixture(int count) {
        for (int i = 0; i < count; ++i) keys.push_back("key" + std::to_string(i));
    }
    std::filesystem::path File() const { return folder / "save.db"; }

    // A third each of whole numbers, lists of levels and big-number text.
    void SaveAll(SaveStore& store, int round) const {
        for (size_t i = 0; i < keys.size(); ++i) {
            switch (i % 3) {
                case 0:
                    store.Save(keys[i], round + static_cast<int>(i));
                    break;
                case 1:
                    store.Save(keys[i], levels);
                    break;
                default:
                    store.Save(keys[i], amount);
                    break;
            }
        }
    }
};

void BM_SaveBatch(benchmark::State& state) {
    Fixture fixture(static_cast<int>(state.range(0)));
    SaveStore store(fixture.File());
    int round = 0;
    for (auto _ : state) {
        SaveStore::Batch batch(store);
        fixture.SaveAll(store, ++round);
        if (!batch.Commit()) state.SkipWithError("batch failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveBatch)->Arg(300)->Unit(benchmark::kMillisecond);

// range(1) = 1 reads inside one batch: one read transaction instead of one
// per key, which saves the file locking of each.
void BM_LoadEach(benchmark::State& state) {
    Fixture fixture(static_cast<int>(state.range(0)));
    SaveStore store(fixture.File());
    {
        SaveStore::Batch batch(store);
        fixture.SaveAll(store, 0);
        batch.Commit();
    }
    std::vector<int> levels;
    std::string amount;
    for (auto _ : state) {
        std::optional<SaveStore::Batch> batch;
        if (state.range(1)) batch.emplace(store);
        for (size_t i = 0; i < fixture.keys.size(); ++i) {
            switch (i % 3) {
                case 0:
                    benchmark::DoNotOptimize(store.Load(fixture.keys[i], 0));
                    break;
                case 1:
                    store.LoadInto(fixture.keys[i], levels);
                    break;
                default:
                    store.LoadInto(fixture.keys[i], amount);
                    break;
            }
        }
        benchmark::ClobberMemory();
        if (batch) batch->Commit();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadEach)->Args({300, 0})->Args({300, 1})->Unit(benchmark::kMillisecond);

void BM_SaveOne(benchmark::State& state) {
    Fixture fixture(300);
    SaveStore store(fixture.File());
    {
        SaveStore::Batch batch(store);
        fixture.SaveAll(store, 0);
        batch.Commit();
    }
    int value = 0;
    for (auto _ : state) store.Save("currentWave", ++value);
}
BENCHMARK(BM_SaveOne)->Unit(benchmark::kMicrosecond);

// Opening checks the whole file, so this is the start-up cost of the store.
void BM_Open(benchmark::State& state) {
    Fixture fixture(static_cast<int>(state.range(0)));
    {
        SaveStore store(fixture.File());
        SaveStore::Batch batch(store);
        fixture.SaveAll(store, 0);
        batch.Commit();
    }
    for (auto _ : state) {
        SaveStore store(fixture.File());
        benchmark::DoNotOptimize(store.IsOpen());
    }
}
BENCHMARK(BM_Open)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
