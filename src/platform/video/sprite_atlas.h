#pragma once
// Pages shared by the pictures of the content: each picture is copied into a free place of a
// page as it loads, so the sprites of many pictures draw from one texture and the backend
// sends them in one call. A picture too large for a page keeps a texture of its own.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/video/texture.h"

namespace engine {

class SpriteAtlas {
public:
    static constexpr int kPageSide = 1024;
    // Transparent pixels around every picture, so no sampling reaches a neighbour's pixels.
    static constexpr int kGutter = 2;

    struct Place {
        std::shared_ptr<Texture> page;
        int x = 0;  // the picture's top left corner on the page, in pixels
        int y = 0;
    };

    // The atlas of the current display (a new display starts an empty one).
    static SpriteAtlas& Current();

    // Copies a width x height picture (RGBA, rows from the top) into a page; nothing when it
    // is larger than a page.
    std::optional<Place> Add(int width, int height, const uint32_t* rgba);

    size_t PageCount() const { return pages_.size(); }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;  // width taken from the left
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        std::vector<Shelf> shelves;
        int top = 0;  // rows below the last shelf are free
    };

    std::optional<Place> PlaceOn(Page& page, int w, int h);

    std::vector<Page> pages_;
    uint64_t generation_ = 0;
};

}  // namespace engine
