/*
 * Loads pictures and their sprites through the content store and measures which of their pixels
 * can show. A sprite path goes from FindSprite to LoadSprite, which gets the whole picture from
 * LoadPicture: that decodes the file, puts the pixels on an atlas page or a texture of their own,
 * reads the sidecar and runs FindInk. NarrowToInk uses the measured ink at drawing time to shrink
 * quads. Rectangles stay in picture pixels throughout, and the place on an atlas page is kept
 * beside them.
 */
#include "platform/video/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/video/display.h"
#include "platform/video/sprite_atlas.h"

namespace engine {
namespace {

// Sidecar numbers are pixel sizes and fractions: anything beyond this is a broken file, and
// would not survive the conversion to float.
constexpr double kLargestNumber = 1e7;

float ReadNumber(const nlohmann::json& v, const char* what) {
    // Written as "not within the limit" rather than "beyond it", so that a NaN fails too.
    if (!v.is_number() || !(std::fabs(v.get<double>()) <= kLargestNumber))
        throw std::runtime_error(std::string(what) + " must hold numbers");
    return static_cast<float>(v.get<double>());
}

Rect ReadRect(const nlohmann::json& v) {
    if (!v.is_array() || v.size() != 4) throw std::runtime_error("\"rect\" must be [x, y, w, h]");
    return {ReadNumber(v[0], "\"rect\""), ReadNumber(v[1], "\"rect\""),
            ReadNumber(v[2], "\"rect\""), ReadNumber(v[3], "\"rect\"")};
}

}  // namespace

// picture.texture must be set before the call, because each sprite takes it from there. A throw
// can leave some frames already added, so the caller has to discard the picture.
void ReadPictureSidecar(std::string_view text, Picture& picture, int width, int height) {
    nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("a sidecar must be a record");
    const float ppu = j.contains("ppu") ? ReadNumber(j["ppu"], "\"ppu\"") : 16.0f;
    // WorldSize divides by this number.
    if (!(ppu > 0)) throw std::runtime_error("\"ppu\" must be positive");
    Vec2 pivot{0.5f, 0.5f};
    if (j.contains("pivot")) {
        const auto& p = j["pivot"];
        if (!p.is_array() || p.size() != 2) throw std::runtime_error("\"pivot\" must be [x, y]");
        pivot = {ReadNumber(p[0], "\"pivot\""), ReadNumber(p[1], "\"pivot\"")};
    }
    Rect whole{0, 0, float(width), float(height)};
    if (!j.contains("frames")) {
        picture.sprites.push_back({"0", picture.texture, whole, ppu, pivot});
        return;
    }
    for (const auto& frame : j.at("frames")) {
        Sprite s{frame.at("name").get<std::string>(), picture.texture, ReadRect(frame.at("rect")),
                 ppu, pivot};
        // A frame inside the picture is unchanged by the intersection; one at x 60, 16 wide, on a
        // picture 64 wide would be cut to 4 and is refused.
        if (s.rect.Empty() || Rect::Intersect(s.rect, whole) != s.rect) {
            throw std::runtime_error("frame \"" + s.name + "\" lies outside the picture");
        }
        picture.sprites.push_back(std::move(s));
    }
    // LoadSprite takes the first sprite without checking, so a loaded picture must have at least
    // one.
    if (picture.sprites.empty()) throw std::runtime_error("\"frames\" is empty");
}

namespace {

// The largest rectangle centred on the ink (left, top to right, bottom exclusive) whose pixels
// are all fully opaque, grown a ring at a time; empty when the centre itself is not.
Rect OpaqueCentre(const uint32_t* rgba, int width, int left, int top, int right, int bottom) {
    auto opaque = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Alpha is the last of the four RGBA bytes, which is the top byte of the number on
                // a little-endian machine.
                if ((rgba[size_t(y) * size_t(width) + size_t(x)] >> 24) != 0xff) return false;
            }
        }
        return true;
    };
    if (left >= right || top >= bottom) return {};
    // The centre pixel (or the middle two or four of an even size).
    int x0 = left + (right - left - 1) / 2, x1 = left + (right - left) / 2 + 1;
    // With bottom exclusive, rows 0 to 5 start from the single row 2, and rows 0 to 6 from the two
    // rows 2 and 3.
    int y0 = top + (bottom - top - 1) / 2, y1 = top + (bottom - top) / 2 + 1;
    if (!opaque(x0, y0, x1, y1)) return {};
    // All four sides grow together, so the shorter side of the ink sets the limit: ink of 10 by 4
    // gives at most a 4 by 4 centre.
    while (x0 > left && y0 > top && x1 < right && y1 < bottom &&
           opaque(x0 - 1, y0 - 1, x1 + 1, y1 + 1)) {
        --x0;
        --y0;
        ++x1;
        ++y1;
    }
    return {float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
}

}  // namespace

void FindInk(Picture& picture, const uint32_t* rgba, int width, int height) {
    for (Sprite& s : picture.sprites) {
        s.ink.reset();
        s.opaque.reset();
        const Rect& r = s.rect;
        const int x0 = int(r.x), y0 = int(r.y), x1 = int(r.XMax()), y1 = int(r.YMax());
        // Such a sprite keeps ink and opaque unset, which means unknown, and is drawn whole. The
        // bounds test also keeps the loops below inside the pixel array.
        if (float(x0) != r.x || float(y0) != r.y || float(x1) != r.XMax() ||
            float(y1) != r.YMax() || x0 < 0 || y0 < 0 || x1 > width || y1 > height) {
            continue;
        }
        // The edges start crossed over, so the first visible pixel sets all four, and a frame
        // without one leaves left beyond right.
        int left = x1, right = x0, top = y1, bottom = y0;  // right and bottom exclusive
        for (int y = y0; y < y1; ++y) {
            const uint32_t* row = rgba + size_t(y) * size_t(width);
            for (int x = x0; x < x1; ++x) {
                if ((row[x] >> 24) == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
        // An empty ink is not the same as an unset one: it tells NarrowToInk that there is nothing
        // to draw.
        s.ink = left < right
                    ? Rect{float(left), float(top), float(right - left), float(bottom - top)}
                    : Rect{};
        s.opaque = OpaqueCentre(rgba, width, left, top, right, bottom);
    }
}

bool NarrowToInk(const Sprite& sprite, bool flipX, Rect& local, Rect& source) {
    if (!sprite.ink) return true;
    const Rect& ink = *sprite.ink;
    const Rect& r = sprite.rect;
    if (ink.Empty()) return false;
    if (ink == r) return true;
    const float sx = local.w / r.w, sy = local.h / r.h;
    // In a mirrored quad the empty margin at the picture's right edge appears on the left.
    const float left = flipX ? r.XMax() - ink.XMax() : ink.x - r.x;
    const float below = r.YMax() - ink.YMax();  // texture rows run down, local ones up
    // For a 16 by 16 rect with ink at (2, 4) of 8 by 8 in a quad from (-1, -1) of 2 by 2, the
    // scale is 0.125 and local becomes (-0.75, -0.5) of 1 by 1; flipped, x is -0.25.
    local = {local.x + left * sx, local.y + below * sy, ink.w * sx, ink.h * sy};
    source = sprite.OnTexture(ink);
    return true;
}

namespace {

std::shared_ptr<Picture> LoadPicture(Content& content, const std::string& path) {
    std::filesystem::path file = content.AssetFile(path, ".png");
    int width = 0, height = 0;
    std::vector<uint32_t> rgba;
    if (!DecodePicture(file.string(), width, height, rgba)) {
        Log::Error((std::filesystem::exists(file) ? "unreadable picture '" : "missing picture '") +
                   path + "' (" + file.string() + ")");
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->path = path;
    const std::optional<SpriteAtlas::Place> place =
        SpriteAtlas::Current().Add(width, height, rgba.data());
    // A picture that gets no place on a page has a texture to itself, and placed stays empty, so
    // its rectangles apply to the texture unchanged.
    picture->texture = place ? place->page : std::make_shared<Texture>(width, height, rgba.data());
    std::filesystem::path sidecar = content.AssetFile(path, ".json");
    if (std::filesystem::exists(sidecar)) {
        try {
            std::ifstream in(sidecar, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            ReadPictureSidecar(text, *picture, width, height);
        } catch (const std::exception& e) {
            Log::Error("bad picture sidecar " + sidecar.string() + ": " + e.what());
            // One bad entry refuses the whole picture, so sprites from a half-read sidecar are
            // never handed out.
            return nullptr;
        }
    } else {
        picture->sprites.push_back(
            {"0", picture->texture, {0, 0, float(width), float(height)}, 16, {0.5f, 0.5f}});
    }
    // Needs the finished list of sprites and the decoded pixels, which are gone once this function
    // returns.
    FindInk(*picture, rgba.data(), width, height);
    if (place) {
        for (Sprite& s : picture->sprites) {
            // OnTexture adds this offset: on a page where the picture sits at x 100, a frame at x
            // 16 is read from x 116.
            s.placed = {float(place->x), float(place->y), float(width), float(height)};
        }
    }
    return picture;
}

// A sprite is a view into its picture, which the content keeps alive.
std::shared_ptr<Sprite> LoadSprite(Content& content, const std::string& path) {
    size_t hash = path.find('#');
    // Without a '#', hash is npos and substr returns the whole path.
    const Picture* picture = content.Get<Picture>(path.substr(0, hash));
    if (!picture) return nullptr;  // already reported by the picture loader
    const Sprite* sprite = &picture->sprites.front();
    if (hash != std::string::npos) {
        sprite = picture->Find(std::string_view(path).substr(hash + 1));
        if (!sprite) {
            Log::Error("picture '" + picture->path + "' has no frame '" + path.substr(hash + 1) +
                       "'");
            return nullptr;
        }
    }
    // The pointer shares an empty owner, so releasing it frees nothing: the sprite is an element
    // of the picture's vector. It is valid only as long as that picture lives and its vector is
    // not changed.
    return std::shared_ptr<Sprite>(std::shared_ptr<void>(), const_cast<Sprite*>(sprite));
}

}  // namespace

const Sprite* Picture::Find(std::string_view name) const {
    for (const Sprite& s : sprites) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void InstallPictureLoaders(Content& content) {
    // FindSprite and FindSprites come through here on each lookup. Checking one loader is enough,
    // since both are set together.
    if (content.HasLoader<Picture>()) return;
    content.SetLoader<Picture>(LoadPicture);
    content.SetLoader<Sprite>(LoadSprite);
}

const Sprite* FindSprite(Content& content, const std::string& path) {
    if (path.empty()) return nullptr;  // no picture asked for
    InstallPictureLoaders(content);
    return content.Get<Sprite>(path);
}

const std::vector<Sprite>& FindSprites(Content& content, const std::string& path) {
    // Static, so the reference returned for a missing picture stays valid after the call.
    static const std::vector<Sprite> none;
    InstallPictureLoaders(content);
    const Picture* picture = content.Get<Picture>(path);
    return picture ? picture->sprites : none;
}

namespace {

// A picture larger than any texture a display holds is refused before it is decoded, so a
// small file claiming a huge size cannot make the decoder ask for gigabytes.
constexpr uint32_t kMaxPictureSide = 8192;

// Reads only the start of the file: a PNG has its width at byte 16 and its height at byte 20,
// highest byte first. Files that are too short or not PNG give false and are left to the decoder.
bool ClaimsHugeSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    auto big = [&](int at) {
        return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 |
               uint32_t{head[at + 2]} << 8 | uint32_t{head[at + 3]};
    };
    return big(16) > kMaxPictureSide || big(20) > kMaxPictureSide;
}

}  // namespace

bool DecodePicture(const std::string& file, int& width, int& height, std::vector<uint32_t>& rgba) {
    if (ClaimsHugeSize(file)) return false;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The first surface is finished with whether or not the conversion worked, so it is freed
    // before the check.
    SDL_FreeSurface(loaded);
    if (!converted) return false;
    width = converted->w;
    height = converted->h;
    rgba.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        // Rows are copied one at a time because the surface's pitch may be larger than width * 4,
        // while rgba is packed without gaps.
        const auto* row = static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch;
        std::memcpy(&rgba[size_t(y) * width], row, size_t(width) * 4);
    }
    SDL_FreeSurface(converted);
    return true;
}

// One texture is shared until the display generation changes, and then a new one is made; holders
// of the old one keep it alive. Painter recognises flat fills by comparing against this pointer,
// so another white texture would not count as opaque there.
std::shared_ptr<Texture> WhiteTexture() {
    static std::shared_ptr<Texture> white;
    static uint64_t generation = 0;
    if (!white || generation != DisplayGeneration()) {
        const uint32_t pixel = 0xffffffffu;
        white = std::make_shared<Texture>(1, 1, &pixel);
        generation = DisplayGeneration();
    }
    return white;
}

}  // namespace engine
