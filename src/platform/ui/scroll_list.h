#pragma once
// A recycling scroll list: a vertical list of count rows that keeps only as
// many cell objects as fit in its rectangle (plus one), moving them as the
// list scrolls and binding each to its row by calling ScrollCellIndex(index)
// on the cell's components that implement ScrollCell. Dragging scrolls it; it
// clips its cells to its rectangle.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/events.h"

namespace engine {

class ScrollCell {
public:
    virtual ~ScrollCell() = default;
    virtual void ScrollCellIndex(int index) = 0;
};

class ScrollList : public Component, public DragHandler {
public:
    // Makes one cell under parent: the template at cellTemplate, or makeCell when set.
    std::string cellTemplate;
    std::function<Object*(Object& parent)> makeCell;
    float cellHeight = 100;
    float spacing = 0;
    float padding = 0;  // above the first row and below the last
    // Speed left after one second of gliding once a drag ends (0 stops at once).
    float decelerationRate = 0.135f;

    int Count() const { return count_; }
    // Sets the number of rows and rebinds every visible cell.
    void SetCount(int count);
    // Rebinds every visible cell (rows' data changed).
    void Refresh();

    // Distance scrolled from the top, 0 to MaxScroll().
    float ScrollPosition() const { return scroll_; }
    void SetScrollPosition(float position);
    float MaxScroll() const;
    // Scrolls so that row index is at the top (as far as the list allows).
    void ScrollTo(int index);

    // The cell objects made so far and the row each shows (-1 for a parked cell).
    const std::vector<Object*>& Cells() const { return cells_; }
    int IndexOf(const Object* cell) const;

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Layout(bool rebindAll);
    Object* NewCell();
    float Stride() const { return cellHeight + spacing; }
    float ViewHeight() const;

    Object* content_ = nullptr;
    std::vector<Object*> cells_;
    std::vector<int> bound_;
    int count_ = 0;
    float scroll_ = 0;
    float velocity_ = 0;  // pixels per second, from the last drag
    bool dragging_ = false;
};

}  // namespace engine
