#pragma once
// Shared pages for the pictures of label texts. Labels that sit next to each
// other in drawing order then share one texture, and the renderer draws them
// in one batch instead of one draw call per label.

#include <memory>
#include <optional>
#include <vector>

#include "platform/video/geometry.h"
#include "platform/video/texture.h"

namespace engine {

class TextAtlas {
public:
    static constexpr int kPageSize = 2048;
    // At most this many pages (16 MB of pixels each); a text that finds no room in them gets
    // a texture of its own, which its label frees with it.
    static constexpr size_t kMaxPages = 4;
    // Transparent pixels kept between a picture and the next room, to its right and below it:
    // a quad whose edge lands between two pixels samples the gutter, never a neighbour's text.
    static constexpr int kGutter = 2;

    struct Slot {
        std::shared_ptr<Texture> page;
        int x = 0, y = 0, w = 0, h = 0;  // the room reserved, in page pixels
        uint64_t generation = 0;         // display the page lives on
        // A picture of width x height fits with the gutter to spare.
        bool Fits(int width, int height) const {
            return width + kGutter <= w && height + kGutter <= h;
        }
    };

    // The atlas of the current display (a new display starts a new one).
    static TextAtlas& Current();

    // Room for a picture of width x height; nothing when it is larger than a page or every
    // page is full.
    std::optional<Slot> Allocate(int width, int height);
    // Gives the room back for reuse; a page whose rooms are all given back starts empty again.
    // Slots of an old display are ignored.
    void Release(const Slot& slot);

    size_t PageCount() const { return pages_.size(); }
    // Rooms handed out and not given back (for the tests of the bound).
    int LiveSlots() const;

private:
    struct Shelf {
        int y, height, used;
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        std::vector<Shelf> shelves;
        int top = 0;   // first row no shelf uses
        int live = 0;  // rooms handed out and not given back
    };
    Page* PageOf(const Slot& slot);
    std::optional<Slot> Place(Page& page, int w, int h);

    uint64_t generation_ = 0;
    std::vector<Page> pages_;
    std::vector<Slot> free_;
};

}  // namespace engine
