#pragma once
// A copy of the shipped content to break, one fault at a time, and the check that both
// `pixling --check-content` and the game's start refuse the copy, naming the place.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/run_command.h"

namespace pixling {

namespace fs = std::filesystem;
using nlohmann::json;

// An absolute path: the copies link to its folders, and a relative link would point nowhere
// (the compiler may see this file by a relative name, as ccache's base_dir makes it).
inline fs::path ShippedContent() {
    return fs::absolute(PIXLING_CONTENT_DIR);
}

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A copy of the shipped content in a temporary folder: the sheets copied, every asset folder
// linked to the shipped one until a case changes a file in it.
class BrokenCopy {
public:
    BrokenCopy() {
        static std::atomic<int> made{0};
        root_ = fs::temp_directory_path() /
                ("pixling-broken-" + std::to_string(getpid()) + "-" + std::to_string(made++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets");
        fs::copy(ShippedContent() / "sheets", root_ / "sheets");
        for (const auto& entry : fs::directory_iterator(ShippedContent() / "assets"))
            fs::create_symlink(entry.path(), root_ / "assets" / entry.path().filename());
    }
    ~BrokenCopy() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    BrokenCopy(const BrokenCopy&) = delete;
    BrokenCopy& operator=(const BrokenCopy&) = delete;

    const fs::path& Root() const { return root_; }

    fs::path Sheet(const std::string& name) const { return root_ / "sheets" / (name + ".json"); }
    json Rows(const std::string& name) const { return json::parse(ReadFile(Sheet(name)))["rows"]; }
    void SetRows(const std::string& name, const json& rows) const {
        json sheet = json::parse(ReadFile(Sheet(name)));
        sheet["rows"] = rows;
        WriteFile(Sheet(name), sheet.dump());
    }
    void EditRows(const std::string& name, const std::function<void(json&)>& edit) const {
        json rows = Rows(name);
        edit(rows);
        SetRows(name, rows);
    }
    // A file under assets/ that may be changed: its folder becomes a real copy.
    fs::path Asset(const std::string& path) const {
        const fs::path folder = root_ / "assets" / fs::path(path).begin()->string();
        if (fs::is_symlink(folder)) {
            const fs::path shipped = fs::read_symlink(folder);
            fs::remove(folder);
            fs::copy(shipped, folder, fs::copy_options::recursive);
        }
        return root_ / "assets" / path;
    }

private:
    fs::path root_;
};

using Outcome = testing::CommandRun;
using testing::RunCommand;

// The first line of `output` that starts with `place` and holds `says`, or "".
inline std::string LineAt(const std::string& output, const std::string& place,
                          const std::string& says) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(place + ":", 0) == 0 && line.find(says) != std::string::npos) return line;
    }
    return "";
}

// The check exits 1 with a line at `place` holding `says`; the game started headless on the
// same folder refuses with that very line and exit 1, and never runs.
inline void ExpectCheckAndGameRefuse(const BrokenCopy& copy, const std::string& place,
                                     const std::string& says) {
    const std::string dir = "'" + copy.Root().string() + "'";
    const Outcome check = RunCommand(std::string(PIXLING_PROGRAM) + " --check-content " + dir);
    ASSERT_TRUE(check.exited) << "the check crashed:\n" << check.output;
    EXPECT_EQ(check.exitCode, 1) << check.output;
    const std::string line = LineAt(check.output, place, says);
    ASSERT_FALSE(line.empty()) << "no line at " << place << " saying \"" << says << "\" in:\n"
                               << check.output.substr(0, 3000);

    const Outcome game = RunCommand("PIXLING_CONTENT_DIR=" + dir + " PIXLING_DATA_DIR=" + dir +
                                    " " + PIXLING_PROGRAM + " --headless --frames 30");
    ASSERT_TRUE(game.exited) << "the game crashed:\n" << game.output;
    EXPECT_EQ(game.exitCode, 1) << game.output.substr(0, 3000);
    EXPECT_NE(game.output.find(line), std::string::npos)
        << "the game does not say\n  " << line << "\nit says:\n"
        << game.output.substr(0, 3000);
    EXPECT_EQ(game.output.find("frames:"), std::string::npos) << "the game ran";
}

}  // namespace pixling
