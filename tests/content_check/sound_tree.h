#pragma once
// A content folder without problems, made afresh in a temporary folder for each test: the
// sheets of fixtures/sound and a stand-in file for every picture, animation set and sound that
// they make the game use. Tests break one thing in it and look at what the check reports.

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace pixling::testing {

class SoundTree {
public:
    SoundTree();
    ~SoundTree();
    SoundTree(const SoundTree&) = delete;
    SoundTree& operator=(const SoundTree&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    // Changes the rows of sheets/<name>.json.
    void EditRows(const std::string& name, const std::function<void(nlohmann::json& rows)>& edit);
    // Replaces a file under the folder ("assets/Icon/pixel2.png") by these bytes.
    void Write(const std::string& file, const std::string& bytes);
    void Remove(const std::string& file);

    // A small PNG picture that decodes.
    static std::string Png();
    // A WAV header with no samples; `listBytes` > 0 puts a LIST chunk of that size first.
    static std::string Wav(int channels, int bits, int rate, int listBytes = 0);

private:
    std::filesystem::path root_;
};

}  // namespace pixling::testing
