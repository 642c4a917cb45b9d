#pragma once
// Base of everything the render system draws: sprites, world-space canvases,
// particle emitters. A renderer is drawn while active and enabled, ordered by
// sorting layer, then order in layer, then depth (farther first), then the
// order in which they became active. Screen-space renderers (overlay
// canvases) come after all world ones, by order.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/video/painter.h"

namespace engine {

class Renderer : public Component {
public:
    void SetSortingLayer(std::string_view name);
    const std::string& SortingLayerName() const { return layerName_; }
    int SortingLayerIndex() const { return layerIndex_; }
    int sortingOrder = 0;

    virtual bool ScreenSpace() const { return false; }
    // Called for every renderer of the frame before any of them draws: work that changes
    // textures (labels drawing their texts) belongs here, because a texture changed after
    // quads that use it were issued makes the driver finish drawing those quads first.
    virtual void Prepare(Painter& /*painter*/) {}
    // Issues this renderer's quads; world renderers draw through painter's camera.
    virtual void Render(Painter& painter) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    uint64_t arrival_ = 0;  // when it last became active, for ties in the drawing order
    std::string layerName_ = "Default";
    int layerIndex_ = 0;
};

}  // namespace engine
