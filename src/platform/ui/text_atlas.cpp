#include "platform/ui/text_atlas.h"

#include <algorithm>

#include "platform/video/display.h"

namespace engine {
namespace {

// Rounding the room up lets a freed slot serve a slightly different text again.
int RoundUp(int v, int step) {
    return (v + step - 1) / step * step;
}

}  // namespace

TextAtlas& TextAtlas::Current() {
    static TextAtlas atlas;
    Display::Current();  // pages are made on the display in force, so make sure there is one
    if (atlas.generation_ != DisplayGeneration()) {
        atlas.pages_.clear();
        atlas.free_.clear();
        atlas.generation_ = DisplayGeneration();
    }
    return atlas;
}

std::optional<TextAtlas::Slot> TextAtlas::Allocate(int width, int height) {
    const int w = RoundUp(std::max(width, 1) + kGutter, 16);
    const int h = RoundUp(std::max(height, 1) + kGutter, 8);
    if (w > kPageSize || h > kPageSize) return std::nullopt;
    // The smallest freed room that fits.
    auto best = free_.end();
    for (auto it = free_.begin(); it != free_.end(); ++it) {
        if (it->w >= w && it->h >= h && it->w * it->h <= 2 * w * h &&
            (best == free_.end() || it->w * it->h < best->w * best->h)) {
            best = it;
        }
    }
    if (best != free_.end()) {
        Slot slot = *best;
        free_.erase(best);
        if (Page* page = PageOf(slot)) ++page->live;
        return slot;
    }
    for (Page& page : pages_) {
        if (auto slot = Place(page, w, h)) return slot;
    }
    if (pages_.size() >= kMaxPages) return std::nullopt;
    // A page with its pixels unset: each room is written whole (gutter too) before it is drawn,
    // so the driver holds memory only for the rows in use.
    pages_.push_back({std::make_shared<Texture>(kPageSize, kPageSize, nullptr), {}, 0});
    return Place(pages_.back(), w, h);
}

std::optional<TextAtlas::Slot> TextAtlas::Place(Page& page, int w, int h) {
    for (Shelf& shelf : page.shelves) {
        if (shelf.height == h && shelf.used + w <= kPageSize) {
            Slot slot{page.texture, shelf.used, shelf.y, w, h, generation_};
            shelf.used += w;
            ++page.live;
            return slot;
        }
    }
    if (page.top + h > kPageSize) return std::nullopt;
    page.shelves.push_back({page.top, h, w});
    Slot slot{page.texture, 0, page.top, w, h, generation_};
    page.top += h;
    ++page.live;
    return slot;
}

TextAtlas::Page* TextAtlas::PageOf(const Slot& slot) {
    for (Page& page : pages_) {
        if (page.texture == slot.page) return &page;
    }
    return nullptr;
}

int TextAtlas::LiveSlots() const {
    int live = 0;
    for (const Page& page : pages_) live += page.live;
    return live;
}

void TextAtlas::Release(const Slot& slot) {
    if (slot.generation != generation_ || !slot.page) return;
    Page* page = PageOf(slot);
    if (!page) return;
    if (--page->live > 0) {
        free_.push_back(slot);
        return;
    }
    // Nothing on the page is used any more: all of it is room again, in shelves of any height.
    page->shelves.clear();
    page->top = 0;
    page->live = 0;
    free_.erase(std::remove_if(free_.begin(), free_.end(),
                               [&](const Slot& s) { return s.page == page->texture; }),
                free_.end());
}

}  // namespace engine
