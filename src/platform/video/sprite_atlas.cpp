#include "platform/video/sprite_atlas.h"

#include <cstdlib>

#include "platform/video/display.h"

namespace engine {

SpriteAtlas& SpriteAtlas::Current() {
    // Never destroyed: at exit the display its pages were made on may be gone already.
    static SpriteAtlas& atlas = *new SpriteAtlas;
    if (atlas.generation_ != DisplayGeneration()) {
        atlas.pages_.clear();
        atlas.generation_ = DisplayGeneration();
    }
    return atlas;
}

std::optional<SpriteAtlas::Place> SpriteAtlas::Add(int width, int height, const uint32_t* rgba) {
    const int w = width + 2 * kGutter, h = height + 2 * kGutter;
    if (width <= 0 || height <= 0 || w > kPageSide || h > kPageSide) return std::nullopt;
    std::optional<Place> place;
    for (Page& page : pages_) {
        if ((place = PlaceOn(page, w, h))) break;
    }
    if (!place) {
        // Made with its pixels (all transparent) rather than blank, so the backend keeps them
        // and draws the pictures sharp, as it does a picture of its own.
        // (calloc's zeros are pages the system has not handed out: a backend that does not read
        // them costs no memory.)
        std::unique_ptr<uint32_t, decltype(&std::free)> clear(
            static_cast<uint32_t*>(std::calloc(size_t(kPageSide) * kPageSide, sizeof(uint32_t))),
            &std::free);
        if (!clear) return std::nullopt;
        pages_.push_back({std::make_shared<Texture>(kPageSide, kPageSide, clear.get()), {}, 0});
        place = PlaceOn(pages_.back(), w, h);
    }
    place->x += kGutter;
    place->y += kGutter;
    place->page->UpdateRegion(place->x, place->y, width, height, rgba);
    return place;
}

std::optional<SpriteAtlas::Place> SpriteAtlas::PlaceOn(Page& page, int w, int h) {
    // The lowest shelf that takes it without wasting more than its own height.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height >= h && shelf.height <= 2 * h && kPageSide - shelf.used >= w &&
            (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (!best) {
        if (kPageSide - page.top < h) return std::nullopt;
        page.shelves.push_back({page.top, h, 0});
        page.top += h;
        best = &page.shelves.back();
    }
    Place place{page.texture, best->used, best->y};
    best->used += w;
    return place;
}

}  // namespace engine
