#pragma once
// Writes pictures, sprite sheets with their frame lists and animation sets
// under the asset root, by content path, and remembers every picture for
// the contact sheet.

#include <string>
#include <utility>
#include <vector>

#include "image.h"

namespace artgen {

struct Frame {
    std::string name;
    Image image;
};

struct Blend {
    double at;
    std::vector<std::string> frames;  // "Path#frame" references
};

// Nine-slice borders in picture pixels: left, top, right, bottom.
struct Border {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class Assets {
public:
    explicit Assets(std::string root) : root_(std::move(root)) {}

    // Content path "Icon/diamond" becomes <root>/Icon/diamond.png.
    void Picture(const std::string& path, const Image& image);
    // A picture with a sidecar: frames in one row, read back as "path#name".
    void Sheet(const std::string& path, const std::vector<Frame>& frames, int ppu = 16,
               float pivotX = 0.5f, float pivotY = 0.5f);
    // A sheet whose frames share nine-slice borders.
    void SlicedSheet(const std::string& path, const std::vector<Frame>& frames, Border border);
    // A single sprite with nine-slice borders in its sidecar.
    void Sliced(const std::string& path, const Image& image, Border border, float pivotX = 0.5f);
    void AnimationSet(const std::string& name, int fps, const std::vector<Blend>& blends);
    void Text(const std::string& relativeFile, const std::string& text);

    struct Written {
        std::string path;
        Image image;
    };
    const std::vector<Written>& Pictures() const { return written_; }
    int Failures() const { return failures_; }

private:
    std::string File(const std::string& relative) const;
    void WriteSheet(const std::string& path, const std::vector<Frame>& frames, int ppu,
                    float pivotX, float pivotY, const Border* border);
    void WriteImage(const std::string& path, const Image& image);
    void Fail(const std::string& file);

    std::string root_;
    std::vector<Written> written_;
    int failures_ = 0;
};

}  // namespace artgen
