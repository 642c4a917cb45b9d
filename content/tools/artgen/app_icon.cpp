#include "app_icon.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "creatures.h"
#include "themes.h"

namespace artgen {
namespace {

struct Box {
    int x0, y0, x1, y1;  // x1 and y1 are one past the last opaque column and row
};

Box OpaqueBox(const Image& image) {
    Box box{image.Width(), image.Height(), 0, 0};
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.At(x, y).a == 0) continue;
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
                   std::max(box.y1, y + 1)};
        }
    }
    return box;
}

Image Crop(const Image& image, Box box) {
    Image out(box.x1 - box.x0, box.y1 - box.y0);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.Set(x, y, image.At(box.x0 + x, box.y0 + y));
    return out;
}

// A rounded square of sky over ground with an ink rim; `corner` pixels are cut at each corner.
Image Plate(int size, int corner, const Theme& theme) {
    Image plate(size, size);
    const int ground = size - size / 4;
    for (int y = 0; y < size; ++y) {
        const Color fill = y >= ground
                               ? theme.ground
                               : Mix(theme.skyTop, theme.skyBottom, float(y) / float(ground));
        for (int x = 0; x < size; ++x) plate.Set(x, y, fill);
    }
    // The rim follows the rounded outline: a pixel is rim when a neighbour is outside.
    auto inside = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= size || y >= size) return false;
        const int dx = std::max({corner - x, x - (size - 1 - corner), 0});
        const int dy = std::max({corner - y, y - (size - 1 - corner), 0});
        return dx + dy <= corner;
    };
    Image out(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!inside(x, y)) continue;
            const bool rim =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            out.Set(x, y, rim ? kInk : plate.At(x, y));
        }
    }
    return out;
}

// The first form, cropped to its outline, standing on the plate's ground: at 16 pixels in its
// drawn size, at 32 twice that, so the thin rim leaves it room.
Image Drawing(int size) {
    const Image full = CreatureStill(0, 0);
    const Image drawn = Crop(full, OpaqueBox(full));
    const Image creature = size >= 32 ? drawn.Scaled(size / 16) : drawn;
    Image icon = Plate(size, size / 8, Themes()[0]);
    icon.Blit(creature, (size - creature.Width()) / 2,
              std::max(1, size - size / 16 - 1 - creature.Height()));
    return icon;
}

}  // namespace

const std::vector<int>& AppIconSizes() {
    static const std::vector<int> sizes = {16, 32, 48, 64, 128, 256, 512};
    return sizes;
}

Image AppIcon(int size) {
    // 48 is three times the 16-pixel drawing; the other sizes are whole multiples of one of them.
    const int base = size % 32 == 0 ? 32 : 16;
    return Drawing(base).Scaled(size / base);
}

int WriteAppIcons(const std::string& dir) {
    int failures = 0;
    for (int size : AppIconSizes()) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(dir) / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error || !AppIcon(size).WritePng((folder / "pixling.png").string())) ++failures;
    }
    return failures;
}

}  // namespace artgen
