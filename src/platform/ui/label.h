#pragma once
// A rich-text label. Its text is laid out and drawn into a texture only when
// the text, size, colour, alignment, outline or rectangle changed; every other frame
// draws the cached texture. Headless runs lay the text out without drawing it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_atlas.h"
#include "platform/ui/text_layout.h"

namespace engine {

class Texture;
struct TextBitmap;

class Label : public Graphic {
public:
    // A text's picture is cut to this many pixels each way (an overlong line would
    // otherwise need a texture larger than any display can hold).
    static constexpr int kMaxPicturePixels = 4096;

    Label() { raycastTarget = false; }

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    float fontSize = 32;
    TextAlign align = TextAlign::TopLeft;
    bool wordWrap = true;
    float lineSpacing = 1;
    // A dark edge this many units wide around the glyphs (0: none), so the text reads on any
    // background. It is drawn into the text's picture, so an outlined label is still one quad
    // and fades with its text.
    float outlineWidth = 0;
    float outlineAlpha = 0.85f;
    Color outlineColor{0, 0, 0, 1};  // its alpha multiplies outlineAlpha

    // The layout of the current text (laid out now if it changed).
    const TextLayout& Layout();
    // Times the text was drawn into its texture (for tests of the cache).
    int Redraws() const { return redraws_; }

    void Prepare(const Rect& rect) override { Refresh(rect); }
    void Draw(Painter& painter, const Affine& matrix, const Rect& rect) override;

protected:
    void OnDestroy() override;

private:
    void Store(const TextBitmap& bitmap);
    // What the picture was made from; the text by its version, so an unchanged frame compares
    // a number instead of the whole text.
    struct Key {
        uint64_t textVersion = 0;
        float fontSize = 0;
        Color color;
        TextAlign align = TextAlign::TopLeft;
        bool wordWrap = true;
        float lineSpacing = 1;
        Vec2 size;
        float outlineWidth = 0;
        Color outline;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey(const Rect& rect) const;
    void Refresh(const Rect& rect);

    std::string text_;
    uint64_t textVersion_ = 0;  // counts the changes of text_
    Key laidOut_;
    bool valid_ = false;
    TextLayout layout_;
    // The text's picture: a room in the shared text atlas, or a texture of its own when
    // it is larger than an atlas page.
    std::optional<TextAtlas::Slot> slot_;
    std::shared_ptr<Texture> own_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    int outlineMargin_ = 0;  // pixels of the picture round the text's room kept for the outline
    int redraws_ = 0;
};

}  // namespace engine
