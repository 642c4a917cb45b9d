#include "platform/video/render_system.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "platform/video/picture.h"
#include "platform/video/renderer.h"

namespace engine {
namespace {

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

RenderSystem::RenderSystem(Scene& scene) : scene_(scene) {
    InstallPictureLoaders(scene.GetContent());
}

void RenderSystem::Add(Renderer* r) {
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) {
        renderers_.push_back(r);
    }
}

void RenderSystem::Remove(Renderer* r) {
    Erase(renderers_, r);
    Erase(order_, r);
}

void RenderSystem::AddCamera(Camera* c) {
    cameras_.push_back(c);
}

void RenderSystem::RemoveCamera(Camera* c) {
    Erase(cameras_, c);
}

void RenderSystem::AddMask(SpriteMask* m) {
    masks_.push_back(m);
}

void RenderSystem::RemoveMask(SpriteMask* m) {
    Erase(masks_, m);
}

Camera* RenderSystem::MainCamera() const {
    for (Camera* c : cameras_) {
        if (c->GetObject().CompareTag(Camera::kMainTag)) return c;
    }
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderSystem::AfterLateFrame() {
    if (!presenting_) return;
    order_ = renderers_;
    std::stable_sort(order_.begin(), order_.end(), [](const Renderer* a, const Renderer* b) {
        if (a->ScreenSpace() != b->ScreenSpace()) return !a->ScreenSpace();
        if (!a->ScreenSpace()) {
            if (a->SortingLayerIndex() != b->SortingLayerIndex()) {
                return a->SortingLayerIndex() < b->SortingLayerIndex();
            }
        }
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        if (a->ScreenSpace()) return false;
        // Farther (greater depth) first.
        return a->GetTransform().Depth() > b->GetTransform().Depth();
    });

    Display& display = Display::Current();
    Camera* camera = MainCamera();
    display.Backend().BeginFrame(camera ? camera->backgroundColor : Color::Black());
    Painter painter(display.Backend(), camera);
    for (Renderer* r : order_) {
        painter.ClearClip();
        if (r->ScreenSpace()) {
            painter.UseScreen();
        } else {
            painter.UseWorld();
        }
        r->Render(painter);
    }
    lastQuads_ = painter.QuadCount();
    display.Present();
}

}  // namespace engine
