#pragma once
// A video backend for tests: keeps every quad and clip of the last frame.

#include <vector>

#include "platform/video/input.h"
#include "platform/video/video_backend.h"

namespace engine {

class RecordingVideo final : public VideoBackend {
public:
    struct Drawn {
        DrawQuad quad;
        Rect clip;  // empty when unclipped
    };
    std::vector<Drawn>* frame;  // owned by the test, survives the backend

    explicit RecordingVideo(std::vector<Drawn>* out) : frame(out) {}
    bool Windowed() const override { return false; }
    bool PresentsFrames() const override { return true; }
    TextureId CreateTexture(int, int, const uint32_t*) override { return ++last_; }
    void UpdateTexture(TextureId, int, int, const uint32_t*) override {}
    void UpdateTextureRegion(TextureId, int, int, int, int, const uint32_t*) override {}
    void DestroyTexture(TextureId) override {}
    void BeginFrame(Color) override {
        frame->clear();
        clip_ = {};
    }
    void SetClip(const Rect& clip) override { clip_ = clip; }
    void Draw(const DrawQuad& quad) override { frame->push_back({quad, clip_}); }
    bool EndFrame(const std::string&) override { return true; }
    void PollEvents(std::vector<InputEvent>&) override {}
    int LastFrameBatches() const override { return 0; }

private:
    TextureId last_ = 0;
    Rect clip_;
};

}  // namespace engine
