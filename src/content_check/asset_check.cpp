/*
 * Checks the files under the content folder's assets directory and adds what it finds wrong to the
 * problem list. The listed uses go first, since they know why a file is needed and what it must
 * hold; a sweep of the directory then covers the rest. Pictures lead to a cached set of sprite
 * names, which animation frames are matched against, so a picture shared by many frames is decoded
 * and reported once. JSON files get shape checks here, which give exact places, and are also run
 * through the engine's own reader.
 */
#include "content_check/asset_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/video/animator.h"
#include "platform/video/picture.h"
#include "presentation/content_path.h"

namespace pixling {
namespace {

std::string ReadStart(const std::filesystem::path& file, size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string start(bytes, '\0');
    in.read(start.data(), static_cast<std::streamsize>(bytes));
    start.resize(static_cast<size_t>(in.gcount()));
    return start;
}

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& broken) {
        // This handler has to stay ahead of the next one: parse_error derives from
        // json::exception, so the general handler would catch it first and this wording would be
        // lost.
        error = std::string("is not JSON: ") + broken.what();
        return std::nullopt;
    } catch (const nlohmann::json::exception& unreadable) {
        // A number beyond a double (1e999) is refused by the reader, not by the grammar.
        error = std::string("cannot be read: ") + unreadable.what();
        return std::nullopt;
    }
}

// A file that cannot be opened comes back as an empty string, with no error of its own. Both
// callers have already parsed the same file through ReadJson, which reports that case.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// What the game's own reader refuses in a file the checks above let pass, or "".
template <class Read>
std::string RefusedByTheGame(Read read) {
    // Only a thrown exception counts as a refusal; a reader that signalled failure through its
    // result would pass here.
    try {
        read();
    } catch (const std::exception& refused) {
        return std::string("is refused by the game: ") + refused.what();
    }
    return "";
}

// Puts the number together lowest byte first, whatever the machine's own byte order: 44 AC 00 00
// gives 0x0000AC44, or 44100. The width must be at most 4, and at + width must lie within bytes.
uint32_t Little(const std::string& bytes, size_t at, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// What is wrong with a WAV file, or "" when the game can play it whole. Walks the chunks: the
// format chunk must say 16-bit mono PCM at a rate the mixer plays, and the samples must all be
// there (a file cut short would play its first part, or nothing).
std::string WavProblem(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(12, '\0');
    if (!in.read(head.data(), 12) || head.compare(0, 4, "RIFF") != 0 ||
        head.compare(8, 4, "WAVE") != 0)
        return "is not a WAV file";
    const uintmax_t length = std::filesystem::file_size(file);
    bool formatSeen = false;
    std::string chunk(8, '\0');
    while (in.read(chunk.data(), 8)) {
        const uint32_t size = Little(chunk, 4, 4);
        // Widened before the sum, since a chunk size near the 32-bit limit would wrap round and
        // make a short file look complete. The stream stands just past the 8-byte chunk header
        // here.
        const uintmax_t end = static_cast<uintmax_t>(in.tellg()) + size;
        if (chunk.compare(0, 4, "data") == 0) {
            if (!formatSeen) return "has no format chunk before its samples";
            if (size == 0) return "has no samples";
            // With 2000 bytes promised from offset 44 in a file of 1000, end is 2044 and end -
            // size gives back 44, so the message says 956 are there.
            if (end > length) {
                return "is cut short: its samples need " + std::to_string(size) + " bytes, " +
                       std::to_string(length - (end - size)) + " are there";
            }
            return "";
        }
        if (chunk.compare(0, 4, "fmt ") != 0) {
            // RIFF chunks are padded to an even length that size does not count: a chunk of 5
            // bytes takes 6. Without the extra step the next header would be read one byte early.
            in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
            continue;
        }
        std::string format(16, '\0');
        if (size < 16 || !in.read(format.data(), 16)) return "has a broken format chunk";
        // A format chunk may be longer than the 16 bytes used here; one of 18 leaves 2 to skip.
        // The test above keeps size - 16 from wrapping below zero.
        in.seekg(static_cast<std::streamoff>(size - 16) + (size & 1), std::ios::cur);
        const uint32_t encoding = Little(format, 0, 2);
        const uint32_t channels = Little(format, 2, 2);
        const uint32_t rate = Little(format, 4, 4);
        const uint32_t bits = Little(format, 14, 2);
        if (encoding != 1 || bits != 16) return "must be 16-bit PCM";
        if (channels != 1) return "must be mono, has " + std::to_string(channels) + " channels";
        if (rate != 22050 && rate != 44100)
            return "must play at 22050 or 44100 Hz, has " + std::to_string(rate);
        formatSeen = true;
    }
    // Reached when fewer than 8 bytes are left for a chunk header, at the end of the file or after
    // a chunk size that led past it.
    return formatSeen ? "has no samples (no data chunk)" : "has no format chunk";
}

// A sprite's [x, y, w, h] in pixels, as the picture loader takes it: numbers, not empty,
// within the picture.
bool InsidePicture(const nlohmann::json& rect, int width, int height) {
    // The caller has made sure that rect is an array of 4; its elements still need this test,
    // because get<double>() throws on text.
    for (const nlohmann::json& v : rect) {
        if (!v.is_number()) return false;
    }
    const double x = rect[0].get<double>(), y = rect[1].get<double>();
    const double w = rect[2].get<double>(), h = rect[3].get<double>();
    // The far edges may touch the border: in a picture 64 wide, x 48 with w 16 ends at 64 and
    // passes, while x 49 does not.
    return w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= width && y + h <= height;
}

// Sane ranges of the numbers the game reads from pictures' sidecars and animation sets: past
// them a sprite is drawn the size of a city or a mile from its place, or an animation flickers
// faster than any screen shows.
constexpr double kLeastPixelsPerUnit = 1;
// The message in SidecarShapeProblem spells out 1 and 1024 as text, so it has to change together
// with these two limits.
constexpr double kMostPixelsPerUnit = 1024;
constexpr double kMostFramesPerSecond = 120;

bool NumberWithin(const nlohmann::json& v, double least, double most) {
    return v.is_number() && v.get<double>() >= least && v.get<double>() <= most;
}

// The problem of a sidecar's optional "ppu" and "pivot" (the place's field, what is wrong),
// or an empty field name.
std::pair<std::string, std::string> SidecarShapeProblem(const nlohmann::json& sidecar) {
    // The field stays empty because the whole sidecar is at fault. Callers must therefore tell
    // success by the empty message, not by the empty field.
    if (!sidecar.is_object()) return {"", "must be a record with a list \"frames\""};
    if (auto ppu = sidecar.find("ppu"); ppu != sidecar.end()) {
        if (!NumberWithin(*ppu, kLeastPixelsPerUnit, kMostPixelsPerUnit)) {
            return {"ppu", "must be a number of pixels per unit from 1 to 1024, is " + ppu->dump()};
        }
    }
    if (auto pivot = sidecar.find("pivot"); pivot != sidecar.end()) {
        if (!pivot->is_array() || pivot->size() != 2 || !NumberWithin((*pivot)[0], 0, 1) ||
            !NumberWithin((*pivot)[1], 0, 1)) {
            return {"pivot",
                    "must be [x, y], fractions of the sprite from 0 to 1, is " + pivot->dump()};
        }
    }
    return {};
}

// Runs one check of an assets folder and holds what its steps share: the sprite names found so far
// and the files already covered. The problem list belongs to the caller and must outlive the
// checker.
class AssetChecker {
public:
    AssetChecker(const std::filesystem::path& contentDir, ContentProblems& problems)
        : assets_(contentDir / "assets"), problems_(problems) {}

    void Check(const AssetUse& use) {
        // A picture is recorded under its sidecar's name. Its .png still reaches Sprites in the
        // sweep, where the cache keeps it from being reported twice.
        checked_.insert(use.path + (use.kind == AssetKind::sound ? ".wav" : ".json"));
        switch (use.kind) {
            case AssetKind::picture:
                CheckPicture(use.path, use.sprites, use.usedAs);
                break;
            case AssetKind::animationSet:
                CheckAnimationSet(use);
                break;
            case AssetKind::sound:
                CheckSound(use);
                break;
        }
    }

    // Every file of the assets the game can load, by its kind, that the uses did not check
    // already: the game finds pictures, sprites and animations by path, and a list of uses kept
    // by hand misses some. A picture's sidecar is checked with the picture; JSON files that
    // are neither (the content tools' own data) are not the game's.
    void CheckEveryFile() {
        std::vector<std::filesystem::path> files;
        // With an error code the walk ends early instead of throwing, for example when there is no
        // assets folder; the files named by the uses have been reported missing by then.
        std::error_code error;
        const auto options = std::filesystem::directory_options::follow_directory_symlink;
        for (auto it = std::filesystem::recursive_directory_iterator(assets_, options, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file()) files.push_back(it->path());
        }
        // A directory walk has no fixed order; sorting makes the report come out the same on each
        // run.
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            // Brought into the form of the keys Check stores, with forward slashes:
            // "Audio/FX/bomb.wav" is the key and "Audio/FX/bomb" the path.
            const std::string relative = file.lexically_relative(assets_).generic_string();
            const std::string extension = file.extension().string();
            const std::string path = relative.substr(0, relative.size() - extension.size());
            if (!checked_.insert(relative).second) continue;
            if (extension == ".png") {
                Sprites(path, "picture");
            } else if (extension == ".wav") {
                CheckSound({AssetKind::sound, path, "sound", 1, {}});
            } else if (extension == ".json" && relative.rfind("AnimatorController/", 0) == 0) {
                // With no blends asked for, CheckBlendsOffered has nothing to demand and only the
                // set's own content is judged.
                CheckAnimationSet({AssetKind::animationSet, path, "animation set", 1, {}});
            }
        }
    }

private:
    static std::string Place(const std::string& path, const char* extension) {
        return "assets/" + path + extension;
    }

    void Report(std::string place, std::string message) {
        problems_.push_back({std::move(place), std::move(message)});
    }

    // The asset's file, or nothing once it is reported missing.
    std::optional<std::filesystem::path> Existing(const std::string& path, const char* extension,
                                                  const std::string& usedAs) {
        std::filesystem::path file = assets_ / (path + extension);
        if (std::filesystem::is_regular_file(file)) return file;
        Report(Place(path, extension), "is missing (" + usedAs + ")");
        return std::nullopt;
    }

    // The sprite names of a picture: those of its sidecar, or the whole picture as one. Null
    // when the picture is missing or broken (already reported).
    const std::set<std::string>* Sprites(const std::string& path, const std::string& usedAs) {
        // A picture looked at before gives its earlier answer. A broken one gives null without a
        // second report, however many frames name it.
        if (auto known = sprites_.find(path); known != sprites_.end())
            return known->second ? &*known->second : nullptr;
        // The entry is made now, still without a value, so each early return below leaves the
        // picture marked as broken. The reference stays valid because a std::map does not move its
        // elements.
        std::optional<std::set<std::string>>& names = sprites_[path];
        const std::optional<std::filesystem::path> png = Existing(path, ".png", usedAs);
        if (!png) return nullptr;
        if (ReadStart(*png, 8) != std::string("\x89PNG\r\n\x1a\n", 8)) {
            Report(Place(path, ".png"), "is not a PNG picture");
            return nullptr;
        }
        // Decoded the way the game decodes it: a sound signature over a broken body is caught.
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
        if (!engine::DecodePicture(png->string(), width, height, pixels)) {
            Report(Place(path, ".png"), "cannot be decoded as a picture");
            return nullptr;
        }
        const std::filesystem::path sidecar = assets_ / (path + ".json");
        if (!std::filesystem::exists(sidecar)) {
            // The whole picture counts as one sprite: a use that needs 1 is met, and a use that
            // needs 2 is reported by CheckPicture.
            names.emplace(std::set<std::string>{""});
            return &*names;
        }
        std::string error;
        std::optional<nlohmann::json> json = ReadJson(sidecar, error);
        if (!json) {
            Report(Place(path, ".json"), error);
            return nullptr;
        }
        if (auto [field, shape] = SidecarShapeProblem(*json); !shape.empty()) {
            Report(Place(path, ".json") + (field.empty() ? "" : " " + field), shape);
            return nullptr;
        }
        const nlohmann::json* frames =
            json->is_object() && json->contains("frames") ? &(*json)["frames"] : nullptr;
        if (!frames || !frames->is_array() || frames->empty()) {
            Report(Place(path, ".json"), "needs a list \"frames\" of at least one sprite");
            return nullptr;
        }
        std::set<std::string> found;
        // The first bad frame ends the check of this picture and no partial list of names is kept,
        // so animation frames that point at it are not judged by name.
        for (size_t i = 0; i < frames->size(); ++i) {
            const nlohmann::json& frame = (*frames)[i];
            if (!frame.is_object() || !frame.contains("name") || !frame["name"].is_string() ||
                !frame.contains("rect") || !frame["rect"].is_array() || frame["rect"].size() != 4) {
                Report(Place(path, ".json") + " frames[" + std::to_string(i) + "]",
                       "needs a \"name\" and a \"rect\" of 4 numbers");
                return nullptr;
            }
            if (!InsidePicture(frame["rect"], width, height)) {
                Report(Place(path, ".json") + " frames[" + std::to_string(i) + "].rect",
                       "must be a non-empty rectangle inside the " + std::to_string(width) + "x" +
                           std::to_string(height) + " picture");
                return nullptr;
            }
            // Names are kept as a set, so two frames that share a name count as one towards the
            // number a use needs.
            found.insert(frame["name"].get<std::string>());
        }
        engine::Picture picture;
        std::string refused = RefusedByTheGame(
            [&] { engine::ReadPictureSidecar(ReadAll(sidecar), picture, width, height); });
        if (!refused.empty()) {
            Report(Place(path, ".json"), refused);
            return nullptr;
        }
        names = std::move(found);
        return &*names;
    }

    void CheckPicture(const std::string& path, int sprites, const std::string& usedAs) {
        const std::set<std::string>* names = Sprites(path, usedAs);
        if (!names || static_cast<int>(names->size()) >= sprites) return;
        Report(Place(path, ".png"), "must hold at least " + std::to_string(sprites) + " sprites (" +
                                        usedAs + "), has " + std::to_string(names->size()));
    }

    // A frame "P#name" is sprite "name" of picture P; a frame "P" is the whole picture.
    void CheckFrame(const std::string& frame, const std::string& place, const std::string& set) {
        // Split at the first '#'. Without one, find gives npos and substr takes the whole frame as
        // the picture.
        const size_t hash = frame.find('#');
        const std::string picture = frame.substr(0, hash);
        if (!IsContentPath(picture)) {
            Report(place, "must name a picture below the assets (\"Character/char1-1#0\")");
            return;
        }
        const std::set<std::string>* names = Sprites(picture, "frame of " + set);
        if (!names || hash == std::string::npos) return;
        const std::string name = frame.substr(hash + 1);
        if (names->count(name) == 0)
            Report(place,
                   "names sprite \"" + name + "\" of " + picture + ", which it does not have");
    }

    // A player shows the blend nearest its parameter: each value the game sets needs its own.
    void CheckBlendsOffered(const nlohmann::json& blends, const AssetUse& use,
                            const std::string& place) {
        // Compared with a small tolerance, as a product such as 3 x 0.2 need not hit the written
        // 0.6 exactly: a gap under 0.001 counts as the same blend. Entries of the wrong shape are
        // passed over here and reported by CheckAnimationSet.
        for (double wanted : use.blends) {
            bool offered = std::any_of(blends.begin(), blends.end(), [&](const nlohmann::json& b) {
                return b.is_object() && b.contains("at") && b["at"].is_number() &&
                       std::fabs(b["at"].get<double>() - wanted) < 1e-3;
            });
            if (offered) continue;
            std::ostringstream at;
            at << wanted;
            Report(place, "has no blend at " + at.str() + " (" + use.usedAs + ")");
        }
    }

    // Only a missing file, broken JSON or the lack of a blends list ends the check early. After
    // that each fault is reported and the check goes on, so one run can show a bad rate and bad
    // frames together.
    void CheckAnimationSet(const AssetUse& use) {
        const std::string place = Place(use.path, ".json");
        const std::optional<std::filesystem::path> file = Existing(use.path, ".json", use.usedAs);
        if (!file) return;
        std::string error;
        std::optional<nlohmann::json> json = ReadJson(*file, error);
        if (!json) {
            Report(place, error);
            return;
        }
        const nlohmann::json* blends =
            json->is_object() && json->contains("blends") ? &(*json)["blends"] : nullptr;
        if (!blends || !blends->is_array() || blends->empty()) {
            Report(place, "needs a list \"blends\" of at least one entry");
            return;
        }
        if (!json->contains("fps") || !(*json)["fps"].is_number() ||
            !((*json)["fps"].get<double>() > 0) ||
            (*json)["fps"].get<double>() > kMostFramesPerSecond) {
            Report(place + " fps",
                   "must be a number of frames per second above 0 and at most " +
                       std::to_string(static_cast<int>(kMostFramesPerSecond)) +
                       (json->contains("fps") ? ", is " + (*json)["fps"].dump() : ", is missing"));
        }
        std::string refused = RefusedByTheGame([&] {
            // The lookup given to the reader finds no picture for any name, so nothing is loaded
            // here; the frames are checked against their pictures further down.
            engine::ParseAnimationSet(ReadAll(*file), [](const std::string&) { return nullptr; });
        });
        if (!refused.empty()) Report(place, refused);
        CheckBlendsOffered(*blends, use, place);
        for (size_t i = 0; i < blends->size(); ++i) {
            const nlohmann::json& blend = (*blends)[i];
            const std::string at = place + " blends[" + std::to_string(i) + "]";
            if (!blend.is_object() || !blend.contains("at") || !blend["at"].is_number() ||
                !blend.contains("frames") || !blend["frames"].is_array() ||
                blend["frames"].empty()) {
                Report(at, "needs a number \"at\" and a list \"frames\" of at least one frame");
                // Skips this entry alone, since the lines below rely on its shape; the other
                // blends are still checked.
                continue;
            }
            // The game sets the parameter to fractions (the stage x 0.2).
            if (!NumberWithin(blend["at"], 0, 1)) {
                Report(at + ".at", "must be a number from 0 to 1, is " + blend["at"].dump());
            }
            for (size_t f = 0; f < blend["frames"].size(); ++f) {
                const nlohmann::json& frame = blend["frames"][f];
                const std::string framePlace = at + ".frames[" + std::to_string(f) + "]";
                if (!frame.is_string()) {
                    Report(framePlace, "must be a sprite path (\"Character/char1-1#0\")");
                    continue;
                }
                CheckFrame(frame.get<std::string>(), framePlace, use.path);
            }
        }
    }

    void CheckSound(const AssetUse& use) {
        const std::optional<std::filesystem::path> file = Existing(use.path, ".wav", use.usedAs);
        if (!file) return;
        std::string problem = WavProblem(*file);
        if (!problem.empty()) Report(Place(use.path, ".wav"), problem);
    }

    std::filesystem::path assets_;
    ContentProblems& problems_;
    // No entry means not looked at yet, an entry without a value means broken and already
    // reported, and a set holds the sprite names.
    std::map<std::string, std::optional<std::set<std::string>>> sprites_;
    std::set<std::string> checked_;  // asset files ("Audio/FX/bomb.wav") already checked
};

}  // namespace

void CheckAssets(const std::filesystem::path& contentDir, const std::vector<AssetUse>& uses,
                 ContentProblems& problems) {
    // The order matters. Check does not ask whether a file was covered, so with the sweep first a
    // broken sound in use would be reported twice.
    AssetChecker checker(contentDir, problems);
    for (const AssetUse& use : uses) checker.Check(use);
    checker.CheckEveryFile();
}

}  // namespace pixling
