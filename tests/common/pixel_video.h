#pragma once
// A video backend for tests that keeps the pixels of every texture, as a display holds them, and
// the quads of the last frame: a test reads what a drawn quad shows.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/video/input.h"
#include "platform/video/video_backend.h"

namespace engine::testing {

class PixelVideo final : public VideoBackend {
public:
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> rgba;  // rows from the top

        uint32_t At(int x, int y) const { return rgba[size_t(y) * size_t(width) + size_t(x)]; }
    };
    struct Shared {
        std::map<TextureId, Pixels> textures;
        std::vector<DrawQuad> frame;  // the last frame's quads, in the order sent
    };

    // The test keeps shared too; textures of statics may outlive the test's own part.
    explicit PixelVideo(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    bool Windowed() const override { return false; }
    bool PresentsFrames() const override { return true; }
    TextureId CreateTexture(int width, int height, const uint32_t* rgba) override {
        const TextureId id = ++last_;
        UpdateTexture(id, width, height, rgba);
        return id;
    }
    void UpdateTexture(TextureId id, int width, int height, const uint32_t* rgba) override {
        Pixels& p = shared_->textures[id];
        p.width = width;
        p.height = height;
        p.rgba.assign(size_t(width) * size_t(height), 0);
        if (rgba) p.rgba.assign(rgba, rgba + size_t(width) * size_t(height));
    }
    void UpdateTextureRegion(TextureId id, int x, int y, int width, int height,
                             const uint32_t* rgba) override {
        Pixels& p = shared_->textures[id];
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col) {
                p.rgba[size_t(y + row) * size_t(p.width) + size_t(x + col)] =
                    rgba[size_t(row) * size_t(width) + size_t(col)];
            }
        }
    }
    void DestroyTexture(TextureId id) override { shared_->textures.erase(id); }
    void BeginFrame(Color) override { shared_->frame.clear(); }
    void SetClip(const Rect&) override {}
    void Draw(const DrawQuad& quad) override { shared_->frame.push_back(quad); }
    bool EndFrame(const std::string&) override { return true; }
    void PollEvents(std::vector<InputEvent>&) override {}
    int LastFrameBatches() const override { return 0; }

private:
    std::shared_ptr<Shared> shared_;
    TextureId last_ = kNoTexture;
};

}  // namespace engine::testing
