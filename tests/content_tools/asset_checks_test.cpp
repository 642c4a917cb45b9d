// The committed assets hold together: every path the game loads is there,
// frame lists fit their pictures, animation sets name real frames, and the
// sounds are in the one format the audio layer plays.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kRoot = COMMITTED_ASSETS;

// Pixels lie row by row without padding, 4 bytes each, so pixel (x, y) starts at (y * width + x) *
// 4.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// Asks stb for 4 channels whatever the file holds, so the tests can count on RGBA. Returns false
// for a file that is missing or does not decode; the decoder's buffer is copied and then freed.
bool LoadPicture(const fs::path& file, Picture& out) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &out.width, &out.height, &channels, 4);
    if (!data) return false;
    out.rgba.assign(data, data + size_t(out.width) * size_t(out.height) * 4);
    stbi_image_free(data);
    return true;
}

// With exceptions off, a missing or malformed file gives a discarded value, for which is_object()
// is false. Callers test that before reading members.
json LoadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// Both ends are included: ("Icon/coin", 0, 3) gives four paths.
std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// Content paths of pictures the game code loads by name.
std::vector<std::string> LoadedPictures() {
    std::vector<std::string> paths = {"Icon/pixel", "Icon/coin", "Icon/diamond", "Icon/Qmark",
                                      "FieldObject/sandglass"};
    for (const auto& group :
         {Numbered("Icon/pixel", 0, 3), Numbered("Icon/coin", 0, 3),
          Numbered("Icon/exchange", 0, 2), Numbered("Icon/ability", 1, 14),
          Numbered("Icon/skill", 1, 5), Numbered("Icon/relic", 1, 10),
          Numbered("Icon/achievement", 1, 8), Numbered("Background/", 1, 10),
          Numbered("LoadedTexture/explosion", 0, 3), Numbered("LoadedTexture/explosion1", 0, 3),
          Numbered("FieldObject/object", 1, 7)})
        paths.insert(paths.end(), group.begin(), group.end());
    for (int line = 1; line <= 10; ++line)
        for (int stage = 1; stage <= 4; ++stage)
            paths.push_back("Character/char" + std::to_string(line) + "-" + std::to_string(stage));
    return paths;
}

// Searches subfolders too; `ext` includes the dot. The order is unspecified, so callers must not
// rely on it.
std::vector<fs::path> FilesWithExtension(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
    return out;
}

// The frame names of a sheet, or nothing when it has no sidecar.
std::set<std::string> FrameNames(const std::string& path) {
    std::set<std::string> names;
    json sidecar = LoadJson(kRoot / (path + ".json"));
    if (sidecar.is_object() && sidecar.contains("frames"))
        for (const auto& f : sidecar["frames"]) names.insert(f.value("name", ""));
    return names;
}

// Bytes go through uint8_t first because a signed char of 0x80 or more would spread its sign over
// the higher bits. The caller makes sure that at + 3 is inside the string.
uint32_t Le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

}  // namespace

TEST(ContentAssets, EveryPictureTheGameLoadsByPathExists) {
    // Decodes each picture rather than asking whether the file exists, so a damaged PNG fails as
    // well.
    for (const std::string& path : LoadedPictures()) {
        Picture p;
        EXPECT_TRUE(LoadPicture(kRoot / (path + ".png"), p)) << path;
    }
    // The boss hunt shows the second sprite of a first form's sheet.
    for (int line = 1; line <= 10; ++line)
        EXPECT_GE(FrameNames("Character/char" + std::to_string(line) + "-1").size(), 2u) << line;
}

TEST(ContentAssets, SheetFramesLieInsideTheirPictures) {
    for (const fs::path& file : FilesWithExtension(kRoot, ".json")) {
        fs::path png = fs::path(file).replace_extension(".png");
        if (!fs::exists(png)) continue;  // animation sets and data notes
        SCOPED_TRACE(file.string());
        json sidecar = LoadJson(file);
        ASSERT_TRUE(sidecar.is_object());
        // A missing ppu reads as 0 and fails here.
        EXPECT_GT(sidecar.value("ppu", 0), 0);
        Picture p;
        ASSERT_TRUE(LoadPicture(png, p));
        std::set<std::string> names;
        // On a sidecar without frames, [] adds a null, which is not an array, so the test stops
        // before the loop.
        ASSERT_TRUE(sidecar["frames"].is_array() && !sidecar["frames"].empty());
        for (const auto& f : sidecar["frames"]) {
            EXPECT_TRUE(names.insert(f["name"].get<std::string>()).second) << "duplicate frame";
            auto r = f["rect"].get<std::vector<int>>();
            // Read as x, y, width and height. A frame may touch the edge: x 48 with width 16 fits
            // a picture 64 wide, x 49 does not.
            ASSERT_EQ(r.size(), 4u);
            EXPECT_TRUE(r[0] >= 0 && r[1] >= 0 && r[2] > 0 && r[3] > 0 && r[0] + r[2] <= p.width &&
                        r[1] + r[3] <= p.height)
                << f["name"];
        }
    }
}

TEST(ContentAssets, AnimationSetsNameExistingFrames) {
    auto sets = FilesWithExtension(kRoot / "AnimatorController", ".json");
    // An empty folder would let the loop below pass without checking a thing.
    ASSERT_FALSE(sets.empty());
    for (const fs::path& file : sets) {
        SCOPED_TRACE(file.string());
        json set = LoadJson(file);
        ASSERT_TRUE(set.is_object());
        EXPECT_EQ(set.value("parameter", ""), "Blend");
        EXPECT_GT(set.value("fps", 0), 0);
        ASSERT_FALSE(set["blends"].empty());
        for (const auto& blend : set["blends"]) {
            ASSERT_TRUE(blend["at"].is_number());
            ASSERT_FALSE(blend["frames"].empty());
            for (const auto& ref : blend["frames"]) {
                std::string s = ref.get<std::string>();
                // Splits "Character/char1-1#0" into the picture path and the frame name "0". A
                // picture without a sidecar has no frame names, so a reference to it fails even if
                // the PNG is there.
                size_t hash = s.find('#');
                ASSERT_NE(hash, std::string::npos) << s;
                EXPECT_TRUE(FrameNames(s.substr(0, hash)).count(s.substr(hash + 1))) << s;
            }
        }
    }
    // Each line's set has one entry per stage at stage x 0.2.
    for (int line = 0; line < 10; ++line) {
        json set =
            LoadJson(kRoot / ("AnimatorController/Character" + std::to_string(line) + ".json"));
        ASSERT_TRUE(set.is_object()) << line;
        // Four entries are required before they are indexed. The positions are compared with a
        // tolerance because 3 * 0.2 is not exactly 0.6 in a double.
        ASSERT_EQ(set["blends"].size(), 4u) << line;
        for (int stage = 0; stage < 4; ++stage)
            EXPECT_NEAR(set["blends"][size_t(stage)]["at"].get<double>(), stage * 0.2, 1e-9);
    }
}

TEST(ContentAssets, BackgroundsAreOpaque) {
    for (const std::string& path : Numbered("Background/", 1, 10)) {
        Picture p;
        ASSERT_TRUE(LoadPicture(kRoot / (path + ".png"), p)) << path;
        // Counts the pixels whose alpha, the fourth byte, is below 255, so that a picture gives
        // one failure and not one per pixel.
        size_t clear = 0;
        for (size_t i = 3; i < p.rgba.size(); i += 4) clear += p.rgba[i] != 255;
        EXPECT_EQ(clear, 0u) << path;
    }
}

// The first stage zooms 8 times into the middle of its background, so one picture pixel fills
// a square of about 50 screen pixels. A faint lone pixel there (a mote, barely lighter than the
// sky around it) reads as a stray square on the field rather than as texture.
TEST(ContentAssets, NoFaintLonePixelInTheMiddleTheFirstStageShows) {
    for (const std::string& path : Numbered("Background/", 1, 10)) {
        Picture p;
        ASSERT_TRUE(LoadPicture(kRoot / (path + ".png"), p)) << path;
        auto at = [&](int x, int y) { return &p.rgba[(size_t(y) * p.width + x) * 4]; };
        auto same = [](const unsigned char* a, const unsigned char* b) {
            return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
        };
        // At 8 times zoom an eighth of the width and height shows, a sixteenth to each side of the
        // middle; the 1 adds a margin. A width of 256 gives 17, so x runs from 111 to 144.
        const int halfW = p.width / 16 + 1, halfH = p.height / 16 + 1;
        for (int y = p.height / 2 - halfH; y < p.height / 2 + halfH; ++y) {
            for (int x = p.width / 2 - halfW; x < p.width / 2 + halfW; ++x) {
                const unsigned char* c = at(x, y);
                const unsigned char* left = at(x - 1, y);
                // Lone means that the four direct neighbours share one colour and the pixel
                // differs from it; diagonals and alpha are not looked at. Neighbours may lie one
                // pixel outside the window, which is still inside a picture of at least 4 pixels a
                // side.
                const bool flatAround = same(left, at(x + 1, y)) && same(left, at(x, y - 1)) &&
                                        same(left, at(x, y + 1));
                if (!flatAround || same(c, left)) continue;
                int difference = 0;
                for (int k = 0; k < 3; ++k) difference += std::abs(int(c[k]) - int(left[k]));
                // The sum over red, green and blue must pass 48: 16 steps in each channel still
                // counts as faint, 17 in each (51) does not.
                EXPECT_GT(difference, 48) << path << " has a faint lone pixel at " << x << "," << y;
            }
        }
    }
}

TEST(ContentAssets, SoundsAreSixteenBitMonoPcm) {
    std::vector<std::string> sounds = {"upgrade",   "smallHit",    "bigHit",       "bomb",
                                       "bossEnter", "bossWin",     "bossFail",     "fightEnter",
                                       "waveClear", "waveLose",    "gainRelic",    "visualChange",
                                       "pixelEat",  "coinEat",     "timeFast",     "treasureBox",
                                       "crystal",   "skillButton", "normalButton", "aura"};
    std::vector<std::string> paths;
    for (const auto& s : sounds) paths.push_back("Audio/FX/" + s);
    for (const auto& m : Numbered("Audio/BGM/", 1, 10)) paths.push_back(m);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::ifstream in(kRoot / (path + ".wav"), std::ios::binary);
        std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The fixed offsets below need the 44 bytes of a plain header. A missing file reads as
        // empty and ends the test here.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        // Wants the format chunk straight after WAVE and, at byte 36, the data chunk straight
        // after that, so a sound with an extra chunk in front fails even if it is valid WAV.
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(Le16(b, 20), 1);  // PCM
        EXPECT_EQ(Le16(b, 22), 1);  // mono
        uint32_t rate = Le32(b, 24);
        EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
        EXPECT_EQ(Le16(b, 34), 16);  // bits per sample
        EXPECT_EQ(b.substr(36, 4), "data");
        // The samples must run to the end of the file, with no chunk after them.
        EXPECT_EQ(Le32(b, 40), b.size() - 44);
        if (path.rfind("Audio/BGM/", 0) == 0) {
            // Two bytes per mono sample: 352800 bytes at 22050 Hz last 8 seconds. At 44100 Hz the
            // size limit below is the tighter bound, at a little over 9 seconds.
            double seconds = double(Le32(b, 40)) / 2.0 / double(rate);
            EXPECT_GE(seconds, 8.0);
            EXPECT_LE(seconds, 16.0);
            EXPECT_LT(b.size(), 800u * 1024u);
        }
    }
}

namespace {

// The program's icons, drawn by the art tool into a folder of the icon theme's layout: every
// usual size, square, a rounded plate (clear corners, opaque middle), and the larger sizes
// whole-number enlargements of the smaller drawing, so the pixel art stays crisp.
TEST(ContentAssets, TheProgramIconIsDrawnAtEveryUsualSize) {
    // The process number keeps test runs at the same time apart.
    const fs::path dir = fs::temp_directory_path() / ("pixling-icons-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const std::string command =
        std::string("\"") + ARTGEN_PATH + "\" --icons \"" + dir.string() + "\"";
    // A failed assertion leaves the test before the remove_all at its end, so whatever was drawn
    // stays there to look at.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Picture large;
    // The order matters: 32 has to be loaded before the larger sizes are compared with it.
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        Picture p;
        ASSERT_TRUE(LoadPicture(dir / name / "apps" / "pixling.png", p));
        ASSERT_EQ(p.width, size);
        ASSERT_EQ(p.height, size);
        auto alpha = [&](int x, int y) { return p.rgba[(size_t(y) * size + x) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(size - 1, size - 1), 0);
        EXPECT_EQ(alpha(size / 2, size / 2), 255);
        if (size == 32) large = p;
        // 48 is no whole multiple of 32 and is left out of the comparison, as is 16, which is
        // smaller.
        if (size % 32 == 0 && size > 32) {
            // For 64, k is 2, and pixel (5, 3) must equal pixel (2, 1) of the 32 drawing.
            const int k = size / 32;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    for (int c = 0; c < 4; ++c)
                        ASSERT_EQ(p.rgba[(size_t(y) * size + x) * 4 + c],
                                  large.rgba[(size_t(y / k) * 32 + x / k) * 4 + c]);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
