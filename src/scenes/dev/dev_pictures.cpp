/*
 * Paints small pictures into memory and registers them in the content under paths, as if they came
 * from files. Each one is drawn on a pixel canvas, turned into a texture with one or more named
 * sprites and stored by picture path and by sprite name. The animation set is built from the
 * creature's stored sprites, so the pictures must be added before it.
 */
#include "scenes/dev/dev_pictures.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/video/animator.h"
#include "platform/video/picture.h"

namespace pixling {
namespace {

using engine::Picture;
using engine::Rect;
using engine::Sprite;

// Red sits in the lowest byte and alpha in the highest, so on a little-endian machine the bytes
// lie in memory as R, G, B, A. Opaque red is 0xFF0000FF.
uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

struct Canvas {
    int w, h;
    std::vector<uint32_t> px;
    // Pixels start at 0, which is fully transparent, so whatever is not filled stays see-through.
    Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, 0) {}
    // The right and bottom edges are exclusive: Fill(0, 0, 16, 1) paints row 0. Parts outside the
    // canvas are skipped, so callers may overshoot.
    void Fill(int x0, int y0, int x1, int y1, uint32_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = c;
    }
};

// A round creature: body, lighter belly, two eyes; squashed on the second frame.
void DrawCreature(Canvas& c, int ox, bool squash) {
    const uint32_t body = Rgba(90, 200, 120), belly = Rgba(170, 240, 180), eye = Rgba(20, 30, 40);
    // The squashed frame lowers the top by two rows while the feet stay at row 15, so the creature
    // shrinks towards the ground. Three overlapping boxes step the corners to look round.
    int top = squash ? 5 : 3;
    c.Fill(ox + 4, top, ox + 12, 15, body);
    c.Fill(ox + 3, top + 2, ox + 13, 14, body);
    c.Fill(ox + 2, top + 4, ox + 14, 13, body);
    c.Fill(ox + 5, top + 6, ox + 11, 14, belly);
    // Eyes and a tail on one side, so a mirrored creature looks the other way.
    c.Fill(ox + 7, top + 3, ox + 9, top + 5, eye);
    c.Fill(ox + 11, top + 3, ox + 13, top + 5, eye);
    c.Fill(ox + 0, 10, ox + 3, 12, Rgba(60, 150, 90));
    c.Fill(ox + 3, 15, ox + 6, 16, body);  // feet
    c.Fill(ox + 10, 15, ox + 13, 16, body);
}

void Put(engine::Content& content, const std::string& path, const Canvas& c,
         std::vector<std::pair<std::string, Rect>> frames, float ppu = 16) {
    auto picture = std::make_shared<Picture>();
    picture->path = path;
    picture->texture = std::make_shared<engine::Texture>(c.w, c.h, c.px.data());
    // Without a frame list the whole canvas becomes one sprite named 0.
    if (frames.empty()) frames.push_back({"0", {0, 0, float(c.w), float(c.h)}});
    for (auto& [name, rect] : frames) {
        picture->sprites.push_back(Sprite{name, picture->texture, rect, ppu, {0.5f, 0.5f}});
    }
    engine::FindInk(*picture, c.px.data(), c.w, c.h);
    content.Put<Picture>(path, picture);
    // The sprite entries point into the picture the content now keeps.
    for (const Sprite& s : picture->sprites) {
        // This shared pointer owns nothing and just carries the address; the stored picture keeps
        // the sprite alive. Adding to or removing from its sprite list later could leave these
        // addresses dangling.
        auto view = std::shared_ptr<Sprite>(std::shared_ptr<void>(), const_cast<Sprite*>(&s));
        content.Put<Sprite>(path + "#" + s.name, view);
        // The first sprite also answers to the bare path, so Dev/bar finds the same sprite as
        // Dev/bar#0.
        if (&s == &picture->sprites.front()) content.Put<Sprite>(path, view);
    }
}

}  // namespace

void AddDevPictures(engine::Content& content) {
    engine::InstallPictureLoaders(content);
    // Two 16 x 16 frames side by side; the second is drawn with an x offset of 16.
    Canvas creature(32, 16);
    DrawCreature(creature, 0, false);
    DrawCreature(creature, 16, true);
    Put(content, "Dev/creature", creature, {{"0", {0, 0, 16, 16}}, {"1", {16, 0, 16, 16}}});

    Canvas bar(16, 4);
    bar.Fill(0, 0, 16, 4, Rgba(250, 200, 60));
    bar.Fill(0, 0, 16, 1, Rgba(255, 240, 160));
    Put(content, "Dev/bar", bar, {}, 4);  // 4 x 1 world units

    Canvas diamond(16, 16);
    for (int y = 0; y < 16; ++y) {
        // The half width grows from 1 in row 0 to 8 in rows 7 and 8, then shrinks back to 1 in row
        // 15.
        int half = y < 8 ? y + 1 : 16 - y;
        diamond.Fill(8 - half, y, 8 + half, y + 1,
                     y < 6 ? Rgba(150, 230, 255) : Rgba(60, 160, 230));
    }
    Put(content, "Dev/diamond", diamond, {});

    Canvas panel(8, 8);
    panel.Fill(0, 0, 8, 8, Rgba(255, 255, 255));
    Put(content, "Dev/panel", panel, {});
}

void AddDevAnimation(engine::Content& content) {
    auto set = std::make_shared<engine::AnimationSet>();
    set->path = "AnimatorController/Dev";
    set->fps = 4;
    const engine::Sprite* a = engine::FindSprite(content, "Dev/creature#0");
    const engine::Sprite* b = engine::FindSprite(content, "Dev/creature#1");
    // The entry at 0 alternates both frames, at 4 a second one round in half a second. The entry
    // at 1 holds a single still frame.
    set->entries.push_back({0.0f, {a, b}});
    set->entries.push_back({1.0f, {b}});
    content.Put<engine::AnimationSet>(set->path, set);
}

}  // namespace pixling
