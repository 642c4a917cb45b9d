// The headless backend: textures are numbers, nothing is shown, so no frame is built.

#include "platform/video/input.h"
#include "platform/video/video_backend.h"

namespace engine {
namespace {

class NullVideo final : public VideoBackend {
public:
    bool Windowed() const override { return false; }
    bool PresentsFrames() const override { return false; }
    // Counting starts just after kNoTexture, so the first id already differs from it; the pixels
    // are not read.
    TextureId CreateTexture(int, int, const uint32_t*) override { return ++lastId_; }
    void UpdateTexture(TextureId, int, int, const uint32_t*) override {}
    void UpdateTextureRegion(TextureId, int, int, int, int, const uint32_t*) override {}
    void DestroyTexture(TextureId) override {}
    void BeginFrame(Color) override {}
    void SetClip(const Rect&) override {}
    void Draw(const DrawQuad&) override {}
    bool EndFrame(const std::string&) override { return true; }
    // Leaves the list untouched, so Display::PollInput adds nothing and only events pushed
    // directly into Input arrive.
    void PollEvents(std::vector<InputEvent>&) override {}
    int LastFrameBatches() const override { return 0; }

private:
    TextureId lastId_ = kNoTexture;
};

}  // namespace

// The options can be ignored here because Display keeps its own copy and answers Width and Height
// from it.
std::unique_ptr<VideoBackend> MakeNullVideo(const WindowOptions&) {
    return std::make_unique<NullVideo>();
}

}  // namespace engine
