#pragma once
// Counts what each frame asks of the graphics driver, which is the same on any machine: quads,
// draw calls (a run of quads with one texture under one clip, as the SDL backend sends them),
// texture switches and blended pixels (the quads' clipped area on screen; every quad is drawn
// blended). Wraps another backend and forwards everything to it; it sees every frame, so a
// headless run with it builds its frames as a windowed one does.

#include <memory>
#include <string>
#include <vector>

#include "platform/video/video_backend.h"

namespace engine {

struct DrawStats {
    int quads = 0;
    int drawCalls = 0;
    int textureSwitches = 0;
    double blendedPixels = 0;
};

class DrawCounter final : public VideoBackend {
public:
    DrawCounter(std::unique_ptr<VideoBackend> inner, const WindowOptions& options);

    // Every finished frame, in order.
    const std::vector<DrawStats>& Frames() const { return frames_; }
    double WindowArea() const { return double(width_) * double(height_); }
    // "draw stats over the last N frames: ..." with the median, the 99th percentile and the
    // highest of each count.
    std::string Summary(size_t lastFrames) const;

    bool Windowed() const override { return inner_->Windowed(); }
    bool PresentsFrames() const override { return true; }
    TextureId CreateTexture(int width, int height, const uint32_t* rgba) override;
    void UpdateTexture(TextureId id, int width, int height, const uint32_t* rgba) override;
    void UpdateTextureRegion(TextureId id, int x, int y, int width, int height,
                             const uint32_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    void BeginFrame(Color clear) override;
    void SetClip(const Rect& clip) override;
    void Draw(const DrawQuad& quad) override;
    bool EndFrame(const std::string& screenshotPath) override;
    void PollEvents(std::vector<InputEvent>& events) override;
    int LastFrameBatches() const override { return inner_->LastFrameBatches(); }

private:
    std::unique_ptr<VideoBackend> inner_;
    int width_, height_;
    Rect clip_;
    bool clipped_ = false;
    bool batchOpen_ = false;
    bool anyQuad_ = false;
    TextureId lastTexture_ = kNoTexture;
    bool lastSilhouette_ = false;
    DrawStats frame_;
    std::vector<DrawStats> frames_;
};

// The area of a quad inside a rectangle (Sutherland-Hodgman clipping, then the shoelace sum).
double ClippedArea(const Quad& quad, const Rect& within);

}  // namespace engine
