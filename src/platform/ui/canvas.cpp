#include "platform/ui/canvas.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"

namespace engine {
namespace {

// matrix: the object's world matrix, passed down so each element multiplies only its own.
template <class Visitor>
void Visit(Object& object, const Affine& matrix, bool isRoot, const Painter& painter,
           std::optional<Rect> clip, Visitor& visit) {
    if (!object.ActiveInHierarchy()) return;
    const auto& components = object.Components();
    bool masks = false;
    for (const auto& c : components) {
        if (c->Destroyed()) continue;
        if (!isRoot && ComponentCast<Canvas>(c.get())) return;  // a nested canvas draws itself
        masks = masks || ComponentCast<RectMask2D>(c.get());
    }
    if (masks) {
        Rect own = painter.ScreenBounds(matrix, RectTransform::LocalRectOf(object));
        clip = clip ? Rect::Intersect(*clip, own) : own;
    }
    // By index: a visitor may add components or children (a scroll list making cells); those
    // wait for the next frame, as they always did.
    for (size_t i = 0, n = components.size(); i < n && i < components.size(); ++i) {
        auto* g = ComponentCast<Graphic>(components[i].get());
        if (g && g->IsActiveAndEnabled()) visit(*g, matrix, clip);
    }
    const std::vector<Object*>& children = object.Children();
    for (size_t i = 0, n = children.size(); i < n && i < children.size(); ++i) {
        Object& child = *children[i];
        Visit(child, matrix * child.GetTransform().LocalMatrix(), false, painter, clip, visit);
    }
}

}  // namespace

void Canvas::OnEnable() {
    Renderer::OnEnable();
    GetScene().GetSystem<EventSystem>().AddCanvas(this);
    PlaceOnScreen();
}

void Canvas::OnDisable() {
    Renderer::OnDisable();
    GetScene().GetSystem<EventSystem>().RemoveCanvas(this);
}

// An overlay canvas is the logical screen: centred, pixel units, y up.
void Canvas::PlaceOnScreen() {
    if (mode != Mode::ScreenSpaceOverlay) return;
    const Display& d = Display::Current();
    Transform& t = GetTransform();
    t.SetLocalPosition({d.Width() / 2.0f, d.Height() / 2.0f});
    t.SetLocalRotation(0);
    t.SetLocalScale({1, 1});
    if (auto* rect = GetObject().GetComponent<RectTransform>()) {
        rect->size = {float(d.Width()), float(d.Height())};
        rect->pivot = {0.5f, 0.5f};
        rect->fillParent = false;
    }
}

void Canvas::VisitGraphics(const Painter& painter, const GraphicVisitor& visit) {
    PlaceOnScreen();
    Visit(GetObject(), GetTransform().WorldMatrix(), true, painter, std::nullopt, visit);
}

// One walk of the tree; the graphics prepare (labels draw their texts into textures) before any
// of them draws, so uploads do not break the drawing batches.
void Canvas::Prepare(Painter& painter) {
    PlaceOnScreen();
    drawList_.clear();
    auto collect = [&](Graphic& g, const Affine& m, const std::optional<Rect>& clip) {
        drawList_.push_back({&g, m, clip});
    };
    Visit(GetObject(), GetTransform().WorldMatrix(), true, painter, std::nullopt, collect);
    for (const Drawn& d : drawList_)
        d.graphic->Prepare(RectTransform::LocalRectOf(d.graphic->GetObject()));
    prepared_ = true;
}

void Canvas::Render(Painter& painter) {
    if (!prepared_) Prepare(painter);
    prepared_ = false;
    for (const Drawn& d : drawList_) {
        if (d.clip) {
            painter.SetClip(*d.clip);
        } else {
            painter.ClearClip();
        }
        d.graphic->Draw(painter, d.matrix, RectTransform::LocalRectOf(d.graphic->GetObject()));
    }
    painter.ClearClip();
    drawList_.clear();
}

std::optional<Vec2> ScreenToLocal(const Object& element, Vec2 screen) {
    const Canvas* canvas = element.GetComponentInParent<Canvas>();
    if (!canvas) return std::nullopt;
    Vec2 point = screen;
    if (!canvas->ScreenSpace()) {
        const Camera* camera = Camera::Main(element.GetScene());
        if (!camera) return std::nullopt;
        point = camera->ScreenToWorld(screen);
    }
    return element.GetTransform().WorldMatrix().Inverse().Apply(point);
}

}  // namespace engine
