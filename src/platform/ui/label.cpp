#include "platform/ui/label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/fonts.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/display.h"
#include "platform/video/texture.h"

namespace engine {
namespace {

// Room around the runs for glyphs that reach past their advance.
constexpr int kPad = 2;

// Pixels of the picture along one side; what lies past the limit is not drawn.
int PictureSide(float pixels) {
    if (!(pixels > 0)) return 0;  // NaN too
    return pixels >= float(Label::kMaxPicturePixels) ? Label::kMaxPicturePixels : int(pixels);
}

}  // namespace

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++textVersion_;
}

Label::Key Label::CurrentKey(const Rect& rect) const {
    // Alpha is applied when drawing, so fading a text does not draw it again.
    return {textVersion_, fontSize,        {color.r, color.g, color.b, 1}, align, wordWrap,
            lineSpacing,  {rect.w, rect.h}};
}

const TextLayout& Label::Layout() {
    Refresh(RectTransform::LocalRectOf(GetObject()));
    return layout_;
}

void Label::Refresh(const Rect& rect) {
    Key key = CurrentKey(rect);
    if (valid_ && key == laidOut_) return;
    laidOut_ = key;
    valid_ = true;
    TextStyleOptions style{fontSize, laidOut_.color, align, wordWrap, lineSpacing};
    layout_ = LayoutText(ParseRichText(text_), style, rect.w, rect.h);
    ++redraws_;
    if (!Display::Current().Windowed()) return;  // nothing to show the pixels on

    const Rect& b = layout_.bounds;
    int w = PictureSide(std::ceil(b.w) + 2 * kPad + std::max(0.0f, fontSize * 0.25f));
    int h = PictureSide(std::ceil(b.h) + 2 * kPad);
    TextBitmap bitmap;
    bitmap.Reset(w, h);
    // Drawn runs can come out a few pixels wider than their measured advances; each run
    // starts no earlier than the end of the one before it on its line.
    float penEnd = -1e9f;
    int line = -1;
    for (const PlacedRun& run : layout_.runs) {
        if (run.line != line) penEnd = -1e9f;
        line = run.line;
        // SDL_ttf starts its picture at the first ink, so leading spaces become an offset.
        size_t spaces = run.text.find_first_not_of(' ');
        if (spaces == std::string::npos) continue;
        float x =
            std::max(run.x, penEnd) + float(spaces) * Fonts::Advance(run.face, run.pixels, ' ');
        int drawn = Fonts::Draw(run.face, run.pixels, run.text.substr(spaces), run.color,
                                int(std::lround(x - b.x)) + kPad,
                                int(std::lround(run.top - b.y)) + kPad, bitmap);
        penEnd = x + float(drawn);
    }
    Store(bitmap);
}

void Label::Store(const TextBitmap& bitmap) {
    pictureWidth_ = bitmap.width;
    pictureHeight_ = bitmap.height;
    TextAtlas& atlas = TextAtlas::Current();
    if (slot_ &&
        (slot_->generation != DisplayGeneration() || !slot_->Fits(bitmap.width, bitmap.height))) {
        atlas.Release(*slot_);
        slot_.reset();
    }
    if (!slot_) slot_ = atlas.Allocate(bitmap.width, bitmap.height);
    if (slot_) {
        own_.reset();
        // The whole room is written, so what an earlier, larger text left in it (or in its
        // gutter) cannot show at the edges of this one.
        if (bitmap.width == slot_->w && bitmap.height == slot_->h) {
            slot_->page->UpdateRegion(slot_->x, slot_->y, bitmap.width, bitmap.height,
                                      bitmap.pixels.data());
        } else {
            // One scratch buffer for every label: pictures are stored on the main thread only.
            static std::vector<uint32_t> room;
            room.assign(size_t(slot_->w) * size_t(slot_->h), 0);
            for (int row = 0; row < bitmap.height; ++row) {
                std::copy_n(bitmap.pixels.data() + size_t(row) * size_t(bitmap.width), bitmap.width,
                            room.data() + size_t(row) * size_t(slot_->w));
            }
            slot_->page->UpdateRegion(slot_->x, slot_->y, slot_->w, slot_->h, room.data());
        }
    } else if (own_ && own_->OnCurrentDisplay()) {
        own_->Update(bitmap.width, bitmap.height, bitmap.pixels.data());
    } else {
        own_ = std::make_shared<Texture>(bitmap.width, bitmap.height, bitmap.pixels.data());
    }
}

void Label::OnDestroy() {
    if (slot_) TextAtlas::Current().Release(*slot_);
    slot_.reset();
}

void Label::Draw(Painter& painter, const Affine& matrix, const Rect& rect) {
    Refresh(rect);
    if (layout_.runs.empty() || pictureWidth_ <= 0) return;
    const Texture* texture = slot_ ? slot_->page.get() : own_.get();
    if (!texture) return;
    const Rect& b = layout_.bounds;
    float w = float(pictureWidth_), h = float(pictureHeight_);
    Rect source{slot_ ? float(slot_->x) : 0, slot_ ? float(slot_->y) : 0, w, h};
    // Picture rows run down from the rectangle's top edge.
    Rect local{rect.x + b.x - kPad, rect.YMax() - (b.y - kPad) - h, w, h};
    Color tint = stateTint;
    tint.a *= color.a;
    if (outlineWidth > 0) {
        const Color dark{0, 0, 0, tint.a * outlineAlpha};
        const float d = outlineWidth;
        for (Vec2 side : {Vec2{-d, 0}, Vec2{d, 0}, Vec2{0, -d}, Vec2{0, d}, Vec2{-d, -d},
                          Vec2{d, -d}, Vec2{-d, d}, Vec2{d, d}}) {
            painter.DrawRect(matrix, {local.x + side.x, local.y + side.y, local.w, local.h},
                             texture, source, dark);
        }
    }
    painter.DrawRect(matrix, local, texture, source, tint);
}

}  // namespace engine
