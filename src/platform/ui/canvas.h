#pragma once
// A canvas draws the screen elements below it in hierarchy order (later
// siblings on top). An overlay canvas covers the logical screen in pixels and
// is drawn above the world; a world canvas sits in the scene like a sprite,
// in its sorting layer and order, its units scaled by its transform.

#include <functional>
#include <optional>
#include <vector>

#include "platform/video/renderer.h"

namespace engine {

class Graphic;

class Canvas : public Renderer {
public:
    enum class Mode { ScreenSpaceOverlay, WorldSpace };
    Mode mode = Mode::ScreenSpaceOverlay;

    bool ScreenSpace() const override { return mode == Mode::ScreenSpaceOverlay; }
    // Collects the graphics to draw and lets them prepare (see Renderer::Prepare).
    void Prepare(Painter& painter) override;
    void Render(Painter& painter) override;

    // Every active, enabled graphic below the canvas in drawing order, with its
    // matrix (canvas units to the world or to screen pixels) and the clip of its
    // RectMask2D ancestors in screen pixels (none when unclipped). Nested
    // canvases are skipped: they draw themselves.
    using GraphicVisitor =
        std::function<void(Graphic&, const Affine&, const std::optional<Rect>& clip)>;
    void VisitGraphics(const Painter& painter, const GraphicVisitor& visit);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceOnScreen();

    struct Drawn {
        Graphic* graphic;
        Affine matrix;
        std::optional<Rect> clip;
    };
    std::vector<Drawn> drawList_;  // kept between frames for its capacity
    bool prepared_ = false;        // drawList_ holds this frame's graphics
};

// A screen point in an element's own coordinates, through the canvas it is on;
// nothing when it is on no canvas (or a world canvas with no camera).
std::optional<Vec2> ScreenToLocal(const Object& element, Vec2 screen);

}  // namespace engine
