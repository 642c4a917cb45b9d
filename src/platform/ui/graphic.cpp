/*
 * Draws an image as one quad, a sprite or the white texture tinted by DrawColor(); a filled image
 * trims quad and source by the same fraction, so the picture is cut off, not squeezed.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/video/texture.h"

namespace engine {

void Image::SetSprite(const std::string& path) {
    sprite_ = FindSprite(GetScene().GetContent(), path);
    // A null sprite_ alone means a flat colour, so without this flag a failed lookup would paint a
    // solid rectangle.
    missing_ = sprite_ == nullptr;
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Draw(Painter& painter, const Affine& matrix, const Rect& rect) {
    if (missing_) return;
    Rect local = rect;
    const Texture* texture = sprite_ ? sprite_->texture.get() : WhiteTexture().get();
    Rect source = sprite_ ? sprite_->TextureRect() : Rect{0, 0, 1, 1};
    if (type == Type::Filled) {
        if (fillAmount_ <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            // Width 200 at amount 0.25 gives a cut of 150, leaving 50 units at the chosen end.
            float cut = local.w * (1 - fillAmount_);
            float srcCut = source.w * (1 - fillAmount_);
            if (fillFromEnd) {
                local.x += cut;
                source.x += srcCut;
            }
            local.w -= cut;
            source.w -= srcCut;
        } else {
            float cut = local.h * (1 - fillAmount_);
            float srcCut = source.h * (1 - fillAmount_);
            // Source rows run from the top, local rows from the bottom.
            if (fillFromEnd) {
                local.y += cut;
            } else {
                // Keeping the bottom part means skipping the picture's top rows.
                source.y += srcCut;
            }
            local.h -= cut;
            source.h -= srcCut;
        }
    }
    painter.DrawRect(matrix, local, texture, source, DrawColor());
}

}  // namespace engine
