// The content tools must reproduce the committed assets byte for byte, and
// nothing may be committed that they no longer make.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// The hashes are only compared with each other, so what matters is that both sides use the same
// constants. The multiplication wraps at 64 bits, which unsigned arithmetic allows, and an empty
// file hashes to the start value.
uint64_t Fnv1a(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ULL;
    return h;
}

// Relative path -> hash of every file below `root` that `keep` accepts.
template <typename Keep>
std::map<std::string, uint64_t> Hashes(const fs::path& root, Keep keep) {
    std::map<std::string, uint64_t> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        // Relative paths with forward slashes make the keys of two different roots comparable and
        // give the filters a fixed prefix to test.
        std::string rel = fs::relative(entry.path(), root).generic_string();
        if (keep(rel)) out[rel] = Fnv1a(entry.path());
    }
    return out;
}

int RunCommand(const std::string& command) {
    int status = std::system(command.c_str());
    // system() returns a packed status, so the exit code has to be taken out of it. A shell ended
    // by a signal gives -1, which no exit code equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TempDir {
public:
    // The name depends only on tag and process id, so two objects alive at once need different
    // tags, or the second would empty the folder of the first.
    explicit TempDir(const std::string& tag)
        : path_(fs::temp_directory_path() / ("pixling-" + tag + "-" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

bool IsSound(const std::string& rel) {
    return rel.rfind("Audio/", 0) == 0;
}
bool IsPicturePart(const std::string& rel) {
    // README.md belongs to neither tool, so it may be committed without being generated.
    return !IsSound(rel) && rel != "README.md";
}

// `owns` filters both sides, so each tool answers only for its own part of the assets. The ASSERTs
// need a void function and leave only this one, not the calling test.
void ExpectRegenerates(const std::string& tool, bool (*owns)(const std::string&)) {
    TempDir out(fs::path(tool).filename().string());
    ASSERT_EQ(RunCommand("\"" + tool + "\" \"" + out.Path().string() + "\" > /dev/null"), 0);
    auto made = Hashes(out.Path(), owns);
    auto committed = Hashes(COMMITTED_ASSETS, owns);
    // A tool that wrote nothing gives this one failure instead of one for every committed file.
    ASSERT_FALSE(made.empty());
    for (const auto& [rel, hash] : made) {
        auto it = committed.find(rel);
        if (it == committed.end()) {
            ADD_FAILURE() << rel << " is generated but not committed";
        } else if (it->second != hash) {
            ADD_FAILURE() << rel << " differs from the committed file";
        }
    }
    // The loop above cannot see files that exist only on the committed side, so this one goes the
    // other way.
    for (const auto& [rel, hash] : committed)
        if (!made.count(rel)) ADD_FAILURE() << rel << " is committed but no longer generated";
}

}  // namespace

TEST(ContentTools, ArtgenRemakesTheCommittedPictures) {
    ExpectRegenerates(ARTGEN_PATH, IsPicturePart);
}

TEST(ContentTools, SfxgenRemakesTheCommittedSounds) {
    ExpectRegenerates(SFXGEN_PATH, IsSound);
}

// Exit code 2 stands for a call without a folder; the next test expects 1 when writing fails.
TEST(ContentTools, ToolsRefuseToRunWithoutAnOutputFolder) {
    for (const char* tool : {ARTGEN_PATH, SFXGEN_PATH})
        EXPECT_EQ(RunCommand(std::string("\"") + tool + "\" 2> /dev/null"), 2) << tool;
}

TEST(ContentTools, ToolsFailWithOneMessageWhenTheFolderCannotBeWritten) {
    TempDir dir("unwritable");
    // A folder cannot be made below a regular file, even by root, whom permission bits would not
    // stop.
    fs::path blocker = dir.Path() / "file";
    std::ofstream(blocker) << "not a folder";
    for (const char* tool : {ARTGEN_PATH, SFXGEN_PATH}) {
        // Both tools use one log name; the shell's 2> empties it before the second tool writes.
        fs::path log = dir.Path() / "log";
        std::string command = std::string("\"") + tool + "\" \"" + (blocker / "assets").string() +
                              "\" > /dev/null 2> \"" + log.string() + "\"";
        EXPECT_EQ(RunCommand(command), 1) << tool;
        std::ifstream in(log);
        std::string first;
        std::getline(in, first);
        EXPECT_NE(first.find("cannot write"), std::string::npos) << tool << ": " << first;
        // Starts at 1 for the line that was already read into `first`.
        int lines = 1;
        for (std::string line; std::getline(in, line);) ++lines;
        EXPECT_LE(lines, 2) << tool;  // the first failure and at most a summary
    }
}
