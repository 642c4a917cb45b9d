// The log file: each line is on disk as it is written, so a crash keeps its last words; a fault
// met every frame writes one line and a count, not one line per frame.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/log.h"

namespace engine {
namespace {

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() /
                ("pixling-log-" + std::to_string(getpid()) + ".txt");
        std::filesystem::remove(file_);
        ASSERT_TRUE(Log::ToFile(file_.string()));
    }
    void TearDown() override {
        Log::ToFile("");
        std::filesystem::remove(file_);
    }
    std::string Written() {
        Log::Flush();
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // What is on disk now, without flushing anything first.
    std::string OnDisk() const {
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static size_t Lines(const std::string& text) {
        size_t lines = 0;
        for (char c : text) lines += c == '\n';
        return lines;
    }

    std::filesystem::path file_;
};

TEST_F(LogFile, ALineIsOnDiskBeforeTheProcessCrashes) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child shares this fixture's open file
    EXPECT_DEATH(
        {
            Log::Debug("save: journal written");
            Log::Debug("battle: the last line before the crash");
            std::abort();
        },
        "");
    const std::string text = OnDisk();
    EXPECT_NE(text.find("debug: save: journal written\n"), std::string::npos) << text;
    EXPECT_NE(text.find("debug: battle: the last line before the crash\n"), std::string::npos)
        << text;
}

TEST_F(LogFile, ARepeatedLineIsWrittenOnceWithItsCount) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 200000; ++i) Log::Error("wave: no wave data");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string text = Written();
    // The line and its count once a second, however long a loaded machine took for the loop.
    const size_t most = 2 + 2 * static_cast<size_t>(std::ceil(seconds));
    EXPECT_LE(Lines(text), most) << seconds << " s:\n" << text.substr(0, 400);
    EXPECT_LT(text.size(), 100 * most);
    EXPECT_NE(text.find("error: wave: no wave data\n"), std::string::npos) << text;
    EXPECT_NE(text.find("more times)"), std::string::npos) << text;
}

TEST_F(LogFile, DifferentLinesAreEachWritten) {
    Log::Error("first");
    Log::Debug("second");
    // Another line stands between the two, so repeats are counted for each text and not just
    // against the line before.
    Log::Error("first");
    Log::Error("third");
    const std::string text = Written();
    EXPECT_NE(text.find("error: first\n"), std::string::npos) << text;
    EXPECT_NE(text.find("debug: second\n"), std::string::npos) << text;
    EXPECT_NE(text.find("error: third\n"), std::string::npos) << text;
    EXPECT_NE(text.find("error: first (repeated 1 more time)\n"), std::string::npos) << text;
}

TEST_F(LogFile, CaptureStillSeesEveryRepeat) {
    Log::Capture(true);
    for (int i = 0; i < 3; ++i) Log::Error("again");
    const std::string captured = Log::Captured();
    Log::Capture(false);
    // Capture receives the plain lines without any counting.
    EXPECT_EQ(captured, "error: again\nerror: again\nerror: again\n");
}

}  // namespace
}  // namespace engine
