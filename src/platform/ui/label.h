#pragma once
// A rich-text label. Its text is laid out and drawn into a texture only when
// the text, size, colour, alignment or rectangle changed; every other frame
// draws the cached texture. Headless runs lay the text out without drawing it.

#include <memory>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace engine {

class Texture;

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    float fontSize = 32;
    TextAlign align = TextAlign::TopLeft;
    bool wordWrap = true;
    float lineSpacing = 1;

    // The layout of the current text (laid out now if it changed).
    const TextLayout& Layout();
    // Times the text was drawn into its texture (for tests of the cache).
    int Redraws() const { return redraws_; }

    void Draw(Painter& painter, const Affine& matrix, const Rect& rect) override;

private:
    struct Key {
        std::string text;
        float fontSize = 0;
        Color color;
        TextAlign align = TextAlign::TopLeft;
        bool wordWrap = true;
        float lineSpacing = 1;
        Vec2 size;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey(const Rect& rect) const;
    void Refresh(const Rect& rect);

    std::string text_;
    Key laidOut_;
    bool valid_ = false;
    TextLayout layout_;
    // Two textures taken in turn: rewriting the one the previous frame drew would make a
    // software renderer wait for that frame to finish.
    std::shared_ptr<Texture> textures_[2];
    int current_ = 0;
    int redraws_ = 0;
};

}  // namespace engine
