// Replays the committed fuzz seeds through the fuzz entry, so the regular test run exercises it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/numbers/fuzz_big_integer.h"

namespace pixling {
namespace {

TEST(BigIntegerFuzzSeeds, EverySeedPassesTheFuzzChecks) {
    std::filesystem::path folder = PIXLING_FUZZ_SEEDS;
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        SCOPED_TRACE(entry.path().filename().string());
        FuzzBigInteger(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no seeds in " << folder;
}

}  // namespace
}  // namespace pixling
