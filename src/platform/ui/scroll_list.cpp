/*
 * Shows a long list through a small pool of cells. Changes of count, data or position end in
 * Layout, which places cells from scroll_ and binds them to rows. Dragging moves the list with the
 * pointer and leaves a velocity, which OnFrame spends once the drag is over. cells_ and bound_ run
 * in parallel and must grow together: bound_[i] is the row that cells_[i] shows.
 */
#include "platform/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void ScrollList::OnCreate() {
    if (!GetObject().GetComponent<RectMask2D>()) GetObject().AddComponent<RectMask2D>();
}

float ScrollList::ViewHeight() const {
    return RectTransform::LocalRectOf(GetObject()).h;
}

float ScrollList::MaxScroll() const {
    // There is one gap fewer than rows: 10 rows of 100 with spacing 10 and padding 5 need 10 +
    // 1100 - 10 = 1100.
    float content = 2 * padding + count_ * Stride() - (count_ > 0 ? spacing : 0);
    return std::max(0.0f, content - ViewHeight());
}

void ScrollList::SetCount(int count) {
    count_ = std::max(0, count);
    // A shorter list may end before the old position.
    scroll_ = std::clamp(scroll_, 0.0f, MaxScroll());
    Layout(true);
}

void ScrollList::Refresh() {
    Layout(true);
}

void ScrollList::SetScrollPosition(float position) {
    scroll_ = std::clamp(position, 0.0f, MaxScroll());
    Layout(false);
}

void ScrollList::ScrollTo(int index) {
    // Padding is left out, so the row's top comes to rest padding below the view's top, just as
    // row 0 does at position 0.
    SetScrollPosition(float(index) * Stride());
}

int ScrollList::IndexOf(const Object* cell) const {
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i] == cell) return bound_[i];
    }
    return -1;
}

Object* ScrollList::NewCell() {
    if (!content_) {
        content_ = GetScene().CreateObject("Content", &GetObject());
        content_->AddComponent<RectTransform>(Vec2{0, 0});
    }
    Object* cell = nullptr;
    if (makeCell) {
        cell = makeCell(*content_);
    } else if (!cellTemplate.empty()) {
        cell = GetScene().Instantiate(cellTemplate, content_);
    }
    if (!cell) Log::Error("scroll list '" + GetObject().Name() + "' has no way to make cells");
    return cell;
}

// Row r sits at slot r mod cellCount, so scrolling by one row moves one cell
// from one end to the other and rebinds only that one.
void ScrollList::Layout(bool rebindAll) {
    // Also keeps the divisions by the stride below from dividing by zero.
    if (Stride() <= 0) return;
    // The extra cell covers rows cut off at both ends: a view of 250 with stride 100 can touch
    // four rows, ceil(2.5) + 1.
    const size_t needed =
        size_t(std::min<float>(float(count_), std::ceil(ViewHeight() / Stride()) + 1));
    while (cells_.size() < needed) {
        Object* cell = NewCell();
        if (!cell) return;
        cells_.push_back(cell);
        bound_.push_back(-1);
    }
    const Rect view = RectTransform::LocalRectOf(GetObject());
    // Inside the top padding the quotient is negative, hence the floor at row 0.
    const int first = std::max(0, int(std::floor((scroll_ - padding) / Stride())));
    const size_t n = cells_.size();
    std::vector<bool> used(n, false);
    for (size_t k = 0; k < needed; ++k) {
        int row = first + int(k);
        if (row >= count_) break;
        // Neighbouring rows get different slots because needed is at most n. With four cells, rows
        // 2 to 5 use slots 2, 3, 0, 1; row 6 then takes slot 2, which row 2 has left.
        size_t slot = size_t(row) % n;
        used[slot] = true;
        Object* cell = cells_[slot];
        float top = view.YMax() + scroll_ - padding - float(row) * Stride();
        cell->GetTransform().SetLocalPosition({view.x + view.w / 2, top - cellHeight / 2});
        if (!cell->ActiveSelf()) cell->SetActive(true);
        if (rebindAll || bound_[slot] != row) {
            bound_[slot] = row;
            for (ScrollCell* c : cell->GetComponentsInChildren<ScrollCell>(true))
                c->ScrollCellIndex(row);
        }
    }
    for (size_t slot = 0; slot < n; ++slot) {
        if (!used[slot]) {
            // Forgetting the row forces a rebind when the cell comes back, as Refresh does not
            // reach parked cells.
            bound_[slot] = -1;
            if (cells_[slot]->ActiveSelf()) cells_[slot]->SetActive(false);
        }
    }
}

void ScrollList::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = 0;
}

void ScrollList::OnDrag(const PointerEvent& e) {
    // Pointer moves are screen pixels; the list's units may be scaled.
    std::optional<Vec2> now = ScreenToLocal(GetObject(), e.position);
    std::optional<Vec2> before = ScreenToLocal(GetObject(), e.position - e.delta);
    if (!now || !before) return;
    float dy = now->y - before->y;
    SetScrollPosition(scroll_ + dy);
    float dt = GetTime().unscaledDeltaTime;
    if (dt > 0) velocity_ = dy / dt;
}

void ScrollList::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollList::OnFrame() {
    if (dragging_ || velocity_ == 0) return;
    float dt = GetTime().unscaledDeltaTime;
    // Raising the rate to dt makes the slowdown independent of the frame rate: two half-second
    // frames leave the same speed as one full second. The cut-off below ends a decay that would
    // otherwise creep on.
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity_) < 1) velocity_ = 0;
    float before = scroll_;
    SetScrollPosition(scroll_ + velocity_ * dt);
    if (scroll_ == before) velocity_ = 0;  // reached an end
}

}  // namespace engine
