// The headless backend: textures are numbers, frames are counted, nothing is shown.

#include "platform/video/input.h"
#include "platform/video/video_backend.h"

namespace engine {
namespace {

class NullVideo final : public VideoBackend {
public:
    bool Windowed() const override { return false; }
    TextureId CreateTexture(int, int, const uint32_t*) override { return ++lastId_; }
    void UpdateTexture(TextureId, int, int, const uint32_t*) override {}
    void UpdateTextureRegion(TextureId, int, int, int, int, const uint32_t*) override {}
    void DestroyTexture(TextureId) override {}
    void BeginFrame(Color) override { draws_ = 0; }
    void SetClip(const Rect&) override {}
    void Draw(const DrawQuad&) override { ++draws_; }
    bool EndFrame(const std::string&) override { return true; }
    void PollEvents(std::vector<InputEvent>&) override {}
    int LastFrameBatches() const override { return 0; }

private:
    TextureId lastId_ = kNoTexture;
    int draws_ = 0;
};

}  // namespace

std::unique_ptr<VideoBackend> MakeNullVideo(const WindowOptions&) {
    return std::make_unique<NullVideo>();
}

}  // namespace engine
