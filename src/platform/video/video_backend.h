#pragma once
// What the renderer needs from a window system. The SDL backend draws into a
// window; the null backend keeps the texture bookkeeping and shows nothing, so
// the render system skips building its frames altogether.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/video/geometry.h"

namespace engine {

struct InputEvent;

using TextureId = uint32_t;
constexpr TextureId kNoTexture = 0;

struct WindowOptions {
    std::string title = "pixling";
    int logicalWidth = 720;
    int logicalHeight = 1280;
    int windowWidth = 450;  // the window opens at this size and can be resized
    int windowHeight = 800;
    bool vsync = true;
};

// One textured quad. Coordinates are logical screen pixels with y up; the
// source rectangle is in texture pixels with y down, as pictures are stored.
struct DrawQuad {
    TextureId texture = kNoTexture;  // kNoTexture draws a flat colour
    Rect source;
    Quad corners;
    Color color;
    bool silhouette = false;  // texture alpha only, filled with color
    bool flipX = false;
};

class VideoBackend {
public:
    virtual ~VideoBackend() = default;

    virtual bool Windowed() const = 0;
    // False when nothing ever sees a frame: the render system then builds none, and a
    // headless run spends no time on draw calls that would be thrown away.
    virtual bool PresentsFrames() const = 0;
    // Pixels are 8-bit RGBA, row by row from the top. None (null) leaves them unset: the caller
    // writes each part before drawing it, and the driver holds memory only for what is written
    // (a text atlas page that is mostly empty costs little).
    virtual TextureId CreateTexture(int width, int height, const uint32_t* rgba) = 0;
    // Replaces the pixels of a texture made earlier; it may grow.
    virtual void UpdateTexture(TextureId id, int width, int height, const uint32_t* rgba) = 0;
    // Replaces a rectangle of a texture's pixels (rows from the top), keeping the rest.
    virtual void UpdateTextureRegion(TextureId id, int x, int y, int width, int height,
                                     const uint32_t* rgba) = 0;
    virtual void DestroyTexture(TextureId id) = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Later draws clip to this rectangle (logical pixels, y up); an empty one clears the clip.
    virtual void SetClip(const Rect& clip) = 0;
    virtual void Draw(const DrawQuad& quad) = 0;
    // Shows the frame; when screenshotPath is set the frame is first saved there as PNG.
    virtual bool EndFrame(const std::string& screenshotPath) = 0;

    // Moves the window system's events into events (pointer positions in logical pixels, y up).
    virtual void PollEvents(std::vector<InputEvent>& events) = 0;

    // Draw calls issued to the graphics driver in the last frame (for the benchmarks).
    virtual int LastFrameBatches() const = 0;
};

std::unique_ptr<VideoBackend> MakeNullVideo(const WindowOptions& options);
// Opens the window; throws std::runtime_error with SDL's reason when it cannot.
std::unique_ptr<VideoBackend> MakeSdlVideo(const WindowOptions& options);

}  // namespace engine
