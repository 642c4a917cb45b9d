/*
 * Ties each texture id to the display generation it was created in. Once the generation has moved
 * on, the old id is not passed to the backend again: destruction skips it, a region update does
 * nothing, and a full update creates a new texture on the current display.
 */
#include "platform/video/texture.h"

#include "platform/video/display.h"

namespace engine {

Texture::Texture(int width, int height, const uint32_t* rgba)
    : width_(width), height_(height), displayGeneration_(DisplayGeneration()) {
    id_ = Display::Current().Backend().CreateTexture(width, height, rgba);
}

Texture::~Texture() {
    if (displayGeneration_ == DisplayGeneration()) Display::Current().Backend().DestroyTexture(id_);
}

void Texture::Update(int width, int height, const uint32_t* rgba) {
    width_ = width;
    height_ = height;
    if (displayGeneration_ != DisplayGeneration()) {
        // Stamped together with the new id, so that region updates and the destructor accept it
        // again.
        displayGeneration_ = DisplayGeneration();
        id_ = Display::Current().Backend().CreateTexture(width, height, rgba);
        return;
    }
    Display::Current().Backend().UpdateTexture(id_, width, height, rgba);
}

void Texture::UpdateRegion(int x, int y, int width, int height, const uint32_t* rgba) {
    // Part of the pixels cannot rebuild a lost texture; a full Update has to come first.
    if (!OnCurrentDisplay()) return;
    Display::Current().Backend().UpdateTextureRegion(id_, x, y, width, height, rgba);
}

}  // namespace engine
