/*
 * Builds a throwaway content folder that the check should find nothing wrong with. The constructor
 * copies the fixture sheets first, then loads them with the checker's own code and writes a
 * minimal file for each asset those sheets call for, so the assets follow from the sheets. That
 * happens once: later edits to a sheet add or remove no assets. Edits go through Write, which
 * works on the same folder, and the destructor deletes it.
 */
#include "sound_tree.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "content_check/content_sheets.h"
#include "content_check/used_assets.h"

namespace pixling::testing {
namespace {

// Found beside this source file, so the tests need the source tree when they run.
std::filesystem::path Fixture() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures" / "sound";
}

// Lowest byte first, as RIFF stores numbers: 22050 (0x5622) in 4 bytes is 22 56 00 00.
std::string Little(uint32_t value, int width) {
    std::string bytes;
    for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

}  // namespace

SoundTree::SoundTree() {
    static std::atomic<int> made{0};
    root_ = std::filesystem::temp_directory_path() /
            ("pixling-content-" + std::to_string(getpid()) + "-" + std::to_string(made++));
    // A process number can come round again, so leftovers under the same name are cleared first.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    std::filesystem::copy(Fixture() / "sheets", root_ / "sheets");

    ContentProblems ignored;
    const std::string png = Png();
    for (const AssetUse& use : UsedAssets(LoadContentSheets(root_, ignored))) {
        switch (use.kind) {
            case AssetKind::picture: {
                Write("assets/" + use.path + ".png", png);
                // A single sprite gets no sidecar; for more, the frames are named from "0" up and
                // share one pixel.
                if (use.sprites == 1) break;
                nlohmann::json frames = nlohmann::json::array();
                for (int i = 0; i < use.sprites; ++i)
                    frames.push_back({{"name", std::to_string(i)}, {"rect", {0, 0, 1, 1}}});
                Write("assets/" + use.path + ".json", nlohmann::json{{"frames", frames}}.dump());
                break;
            }
            case AssetKind::animationSet: {
                nlohmann::json blends = nlohmann::json::array();
                for (double at : use.blends)
                    blends.push_back({{"at", at}, {"frames", {"Icon/diamond"}}});
                // A set without required blends still gets one, so its list is not empty.
                if (blends.empty()) blends.push_back({{"at", 0}, {"frames", {"Icon/diamond"}}});
                Write(
                    "assets/" + use.path + ".json",
                    nlohmann::json{{"parameter", "Blend"}, {"fps", 6}, {"blends", blends}}.dump());
            } break;
            case AssetKind::sound:
                Write("assets/" + use.path + ".wav", Wav(1, 16, 22050));
                break;
        }
    }
}

SoundTree::~SoundTree() {
    // The error code form does not throw, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void SoundTree::EditRows(const std::string& name,
                         const std::function<void(nlohmann::json& rows)>& edit) {
    const std::filesystem::path file = root_ / "sheets" / (name + ".json");
    // Parsing finishes before Write truncates the same file.
    nlohmann::json sheet = nlohmann::json::parse(std::ifstream(file));
    edit(sheet["rows"]);
    Write("sheets/" + name + ".json", sheet.dump(1));
}

void SoundTree::Write(const std::string& file, const std::string& bytes) {
    const std::filesystem::path path = root_ / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void SoundTree::Remove(const std::string& file) {
    std::filesystem::remove(root_ / file);
}

std::string SoundTree::Png() {
    // A 2x2 RGBA picture: the check decodes every picture it is given.
    static const char bytes[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02"
        "\x00\x00\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x11\x49\x44\x41"
        "\x54\x78\x9c\x63\xf8\xdf\xc0\xf0\x1f\x84\x19\x60\x0c\x00\x5a\xca\x09\xf9\xef\xae"
        "\x6a\xa1\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    // The length is given because the bytes contain zeros, at which a plain conversion would stop.
    return std::string(bytes, sizeof bytes - 1);
}

std::string SoundTree::Wav(int channels, int bits, int rate, int listBytes) {
    const int block = channels * bits / 8;
    std::string list;
    if (listBytes > 0) list = "LIST" + Little(listBytes, 4) + std::string(listBytes, '\0');
    const std::string format = "fmt " + Little(16, 4) + Little(1, 2) + Little(channels, 2) +
                               Little(rate, 4) + Little(rate * block, 4) + Little(block, 2) +
                               Little(bits, 2);
    // A few samples of silence: a sound without any is refused.
    const std::string samples(static_cast<size_t>(4 * block), '\0');
    const std::string body = "WAVE" + list + format + "data" +
                             Little(static_cast<uint32_t>(samples.size()), 4) + samples;
    // The RIFF size leaves out its own 8 bytes: Wav(1, 16, 22050) has 8 bytes of samples, a body
    // of 4 + 24 + 16 = 44 and a file of 52 bytes.
    return "RIFF" + Little(static_cast<uint32_t>(body.size()), 4) + body;
}

}  // namespace pixling::testing
