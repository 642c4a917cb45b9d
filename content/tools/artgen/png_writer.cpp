// The one translation unit that compiles the PNG encoder.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "image.h"

namespace artgen {

// Rows must follow one another without padding: the stride is width_ * 4 bytes, so 36 pixels take
// 144. The encoder returns 0 on failure, for instance when the path cannot be opened, and that
// becomes false.
bool Image::WritePng(const std::string& path) const {
    static_assert(sizeof(Color) == 4, "pixels are written as packed RGBA");
    return stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}

}  // namespace artgen
