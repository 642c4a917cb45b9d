// Replays the committed seeds and the crash inputs found so far through every reader's fuzz
// entry, so the regular test run keeps them mended.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/content/fuzz_targets.h"
#include "platform/core/log.h"

namespace pixling {
namespace {

class ReaderFuzzSeeds : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(ReaderFuzzSeeds, EverySeedPassesTheFuzzChecks) {
    const FuzzTarget& target = GetParam();
    const std::filesystem::path folder =
        std::filesystem::path(PIXLING_FUZZ_SEEDS) / std::string(target.name);
    engine::Log::ToFile("/dev/null");  // the refusals are expected; keep them off the output
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        SCOPED_TRACE(entry.path().filename().string());
        target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++replayed;
    }
    engine::Log::ToFile("");
    EXPECT_GT(replayed, 0) << "no seeds in " << folder;
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderFuzzSeeds, ::testing::ValuesIn(kFuzzTargets),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pixling
