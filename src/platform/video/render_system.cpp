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
        r->arrival_ = ++arrivals_;
        renderers_.push_back(r);
        orderStale_ = true;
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
    // With no one to see the frame, building it is wasted work: the scene's own steps have
    // all run, only the draw calls are skipped.
    Display& display = Display::Current();
    if (!presenting_ || !display.PresentsFrames()) return;
    // Ties go to the renderer that became active first, so the order is total and a frame
    // whose keys did not change needs no sort at all.
    auto before = [](const Renderer* a, const Renderer* b) {
        if (a->ScreenSpace() != b->ScreenSpace()) return !a->ScreenSpace();
        if (!a->ScreenSpace() && a->SortingLayerIndex() != b->SortingLayerIndex()) {
            return a->SortingLayerIndex() < b->SortingLayerIndex();
        }
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        if (!a->ScreenSpace() && a->GetTransform().Depth() != b->GetTransform().Depth()) {
            return a->GetTransform().Depth() > b->GetTransform().Depth();  // farther first
        }
        return a->arrival_ < b->arrival_;
    };
    if (orderStale_) {
        order_ = renderers_;
        orderStale_ = false;
    }
    if (!std::is_sorted(order_.begin(), order_.end(), before)) {
        std::sort(order_.begin(), order_.end(), before);
    }

    Camera* camera = MainCamera();
    display.Backend().BeginFrame(camera ? camera->backgroundColor : Color::Black());
    Painter painter(display.Backend(), camera);
    // Every renderer prepares before the first one draws (see Renderer::Prepare), then all draw.
    for (void (Renderer::*pass)(Painter&) : {&Renderer::Prepare, &Renderer::Render}) {
        bool screen = false;
        painter.UseWorld();
        for (Renderer* r : order_) {
            painter.ClearClip();
            if (r->ScreenSpace() != screen) {
                screen = r->ScreenSpace();
                if (screen) {
                    painter.UseScreen();
                } else {
                    painter.UseWorld();
                }
            }
            (r->*pass)(painter);
        }
    }
    painter.Finish();
    lastQuads_ = painter.QuadCount();
    display.Present();
}

}  // namespace engine
