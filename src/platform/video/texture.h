#pragma once
// A texture on the current display. Pixels are 8-bit RGBA bytes, rows from the top.

#include <cstdint>
#include <memory>

#include "platform/video/video_backend.h"

namespace engine {

// Counts display installs so textures of a closed display are not freed on the new one.
uint64_t DisplayGeneration();

class Texture {
public:
    Texture(int width, int height, const uint32_t* rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    void Update(int width, int height, const uint32_t* rgba);
    // Replaces part of the pixels; the texture keeps its size.
    void UpdateRegion(int x, int y, int width, int height, const uint32_t* rgba);
    // False once the display it was made on has been replaced.
    bool OnCurrentDisplay() const { return displayGeneration_ == DisplayGeneration(); }
    TextureId Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    TextureId id_ = kNoTexture;
    int width_ = 0;
    int height_ = 0;
    uint64_t displayGeneration_ = 0;  // the display it lives on; a later display never frees it
};

}  // namespace engine
