#pragma once
// Draws quads for renderers: maps world units through the main camera (or
// takes screen pixels as they are for overlays), and clips to masks. The frame's quads reach
// the backend grouped by texture and clip where that cannot change the picture (QuadBatcher).

#include <memory>

#include "platform/core/math.h"
#include "platform/video/geometry.h"
#include "platform/video/quad_batcher.h"
#include "platform/video/video_backend.h"

namespace engine {

class Camera;
struct Sprite;
class Texture;

class Painter {
public:
    Painter(VideoBackend& backend, const Camera* camera);

    // Subsequent quads are in world units (through the camera) or screen pixels.
    void UseWorld() {
        world_ = true;
        ApplyClip();
    }
    void UseScreen() {
        world_ = false;
        ApplyClip();
    }
    bool InWorld() const { return world_; }
    const Camera* GetCamera() const { return camera_; }

    Vec2 ToScreen(Vec2 p) const;
    // Clips later quads to this screen rectangle (intersected with the camera viewport for world
    // quads); an empty rectangle clips everything away. ClearClip lifts it.
    void SetClip(const Rect& screenRect);
    void ClearClip();

    // A sprite placed by a matrix whose unit is one world unit (world) or pixel (screen).
    // size scales the sprite's own size; texture overrides the sprite's texture.
    struct SpriteDraw {
        const Sprite* sprite = nullptr;
        const Texture* texture = nullptr;
        Affine matrix;
        Color color;
        bool silhouette = false;
        bool flipX = false;
    };
    void DrawSprite(const SpriteDraw& draw);
    // A textured or flat rectangle given by its local corners (x0, y0)-(x1, y1) under matrix.
    void DrawRect(const Affine& matrix, Rect local, const Texture* texture, Rect source,
                  Color color, bool silhouette = false, bool flipX = false);

    // Screen bounds of a local rectangle under matrix (for masks and hit tests).
    Rect ScreenBounds(const Affine& matrix, Rect local) const;

    int QuadCount() const { return quads_; }
    // Hands the frame's quads to the backend; call at the end of the frame.
    void Finish();

private:
    void ApplyClip();

    VideoBackend& backend_;
    QuadBatcher batcher_;
    const Camera* camera_;
    std::shared_ptr<Texture> white_;  // flat colour fills
    bool world_ = true;
    bool clipped_ = false;
    Rect clip_;
    bool applied_ = false;
    Rect appliedClip_;
    int quads_ = 0;
    Affine worldToScreen_;
    Rect view_;  // the camera's viewport in screen pixels
    float screenWidth_;
    float screenHeight_;
};

}  // namespace engine
