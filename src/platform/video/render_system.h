#pragma once
// Draws a scene once per frame, after every late frame step: the main
// camera's background, the world renderers in sorting order, then the overlay
// canvases; then presents the frame.

#include <vector>

#include "platform/core/scene.h"

namespace engine {

class Camera;
class Renderer;
class SpriteMask;

class RenderSystem final : public SceneSystem {
public:
    explicit RenderSystem(Scene& scene);

    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddMask(SpriteMask* mask);
    void RemoveMask(SpriteMask* mask);

    Camera* MainCamera() const;
    const std::vector<SpriteMask*>& Masks() const { return masks_; }
    // Renderers in the order of the last frame's drawing (world first, then overlays).
    const std::vector<Renderer*>& DrawOrder() const { return order_; }
    // Quads issued in the last frame.
    int LastQuadCount() const { return lastQuads_; }

    // Drawing can be turned off for scenes that run without a screen of their own.
    void SetPresenting(bool on) { presenting_ = on; }

    void AfterLateFrame() override;

private:
    Scene& scene_;
    std::vector<Renderer*> renderers_;  // in the order they became active
    std::vector<Camera*> cameras_;
    std::vector<SpriteMask*> masks_;
    std::vector<Renderer*> order_;
    int lastQuads_ = 0;
    uint64_t arrivals_ = 0;
    bool orderStale_ = false;
    bool presenting_ = true;
};

}  // namespace engine
