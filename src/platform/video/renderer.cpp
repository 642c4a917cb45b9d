/*
 * Keeps a renderer in its scene's draw list while enabled, and caches its sorting layer's index.
 */
#include "platform/video/renderer.h"

#include "platform/core/scene.h"
#include "platform/video/render_system.h"
#include "platform/video/sorting.h"

namespace engine {

void Renderer::SetSortingLayer(std::string_view name) {
    layerName_ = std::string(name);
    layerIndex_ = SortingLayers::Index(name);
}

void Renderer::OnEnable() {
    // Re-enabling takes a new arrival number, so among ties it then draws after those already
    // active.
    GetScene().GetSystem<RenderSystem>().Add(this);
}

void Renderer::OnDisable() {
    GetScene().GetSystem<RenderSystem>().Remove(this);
}

}  // namespace engine
