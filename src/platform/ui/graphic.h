#pragma once
// Drawn screen elements. A graphic fills its object's rectangle; it receives
// pointer input when raycastTarget is set.

#include <string>

#include "platform/core/component.h"
#include "platform/video/painter.h"
#include "platform/video/picture.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Multiplied into the colour by a button's pressed and disabled looks.
    Color stateTint = Color::White();

    // Called for every graphic of a canvas before any of them draws (labels draw their
    // texts into textures here, so uploads do not break the drawing batches).
    virtual void Prepare(const Rect& /*rect*/) {}
    // Draws into the rectangle under matrix (canvas units to the painter's space).
    virtual void Draw(Painter& painter, const Affine& matrix, const Rect& rect) = 0;

protected:
    Color DrawColor() const {
        return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
                color.a * stateTint.a};
    }
};

// A sprite or a flat colour in the rectangle; "filled" images show a part of
// it by fillAmount (a bar growing from the left or bottom).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    const Sprite* GetSprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) {
        sprite_ = sprite;
        missing_ = false;
    }
    // A missing picture leaves the image drawing nothing (reported once by the content).
    void SetSprite(const std::string& path);

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;  // right or top instead of left or bottom
    void SetFillAmount(float amount);
    float FillAmount() const { return fillAmount_; }

    void Draw(Painter& painter, const Affine& matrix, const Rect& rect) override;

private:
    const Sprite* sprite_ = nullptr;
    bool missing_ = false;
    float fillAmount_ = 1;
};

// Clips the graphics of its descendants to its own rectangle (a scroll list's viewport).
class RectMask2D : public Component {};

}  // namespace engine
