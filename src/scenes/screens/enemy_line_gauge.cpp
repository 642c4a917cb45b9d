/*
 * Measures how far the lowest active enemy has come towards the line and shows it as a bar above
 * the menu page that hides that line. AddEnemyLineGauge builds the strip once and puts the gauge
 * component on the canvas. From then on OnLateFrame decides each frame whether the strip shows:
 * the holder must be alive, Progress must find an enemy and CoveringTop must find an open page
 * over the line. Progress works in world units, while CoveringTop and the strip's placing use
 * canvas units with the origin at the screen's centre.
 */
#include "scenes/screens/enemy_line_gauge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/enemy_controller.h"
#include "battle/enemy_holder.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"

namespace pixling {
namespace {

// The rectangle of a canvas element in canvas units (origin at the screen's centre, y up).
engine::Rect OnCanvas(const engine::Object& o) {
    engine::Vec2 at{};
    // Adds up local positions and stops before the topmost object, whose own position is not
    // counted. Scale and rotation are ignored, so the result holds only for unscaled, unrotated
    // elements.
    for (const engine::Object* p = &o; p && p->Parent(); p = p->Parent()) {
        at = at + p->GetTransform().LocalPosition();
    }
    const engine::Rect r = engine::RectTransform::LocalRectOf(o);
    return {at.x + r.x, at.y + r.y, r.w, r.h};
}

}  // namespace

// Takes the start height from the holder plus yPos and the end from the line. With start 10, end 0
// and the lowest enemy at 4, the result is (10 - 4) / (10 - 0) = 0.6.
float EnemyLineGauge::Progress() const {
    if (!holder || !line) return -1;
    bool any = false;
    float lowest = 0;
    for (EnemyController* e : holder->children) {
        if (!e || !e->GetObject().ActiveInHierarchy()) continue;
        const float y = e->GetTransform().Position().y;
        // The first active enemy sets the minimum; comparing with the initial 0 would be wrong
        // when all enemies are above 0.
        lowest = any ? std::min(lowest, y) : y;
        any = true;
    }
    if (!any) return -1;
    const float start = holder->GetTransform().Position().y + holder->yPos;
    const float end = line->GetTransform().Position().y;
    // Keeps the division below from a zero or negative span.
    if (start <= end) return 1;
    return std::clamp((start - lowest) / (start - end), 0.0f, 1.0f);
}

// Writes top only when it returns true, so callers must not use it otherwise.
bool EnemyLineGauge::CoveringTop(float& top) const {
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!camera || !line) return false;
    const engine::Display& screen = engine::Display::Current();
    // The line on the canvas: screen pixels from the bottom, less half the screen.
    const float lineY =
        camera->WorldToScreen(line->GetTransform().Position()).y - screen.Height() / 2.0f;
    bool covered = false;
    for (const engine::Object* page : pages) {
        if (!page || !page->ActiveInHierarchy()) continue;
        const engine::Rect r = OnCanvas(*page);
        // Touching edges count as covering. A page from -600 to 46 covers a line at -340, but not
        // one at 100.
        if (r.y > lineY || r.YMax() < lineY) continue;
        top = covered ? std::max(top, r.YMax()) : r.YMax();
        covered = true;
    }
    return covered;
}

void EnemyLineGauge::OnLateFrame() {
    engine::Object* strip = fill ? fill->GetObject().Parent() : nullptr;
    if (!strip) return;
    // Must come before Progress and CoveringTop, which both give up without the line. The search
    // repeats each frame until it succeeds.
    if (!line) line = GetScene().Find(kLineName);  // made in the same build as the strip
    float top = 0;
    const float progress = holder && holder->IsAlive ? Progress() : -1;
    const bool show = progress >= 0 && CoveringTop(top);
    if (strip->ActiveSelf() != show) strip->SetActive(show);
    if (!show) return;
    // Just above the page, under the counters bar when the page reaches that high.
    const float highest = engine::Display::Current().Height() / 2.0f - 96 - kHeight / 2;
    // On a screen 1280 high the cap is 640 - 96 - 20 = 524. A page top at 46 puts the strip's
    // centre at 66; one at 600 would give 620 and is held at 524.
    strip->GetTransform().SetLocalPosition({0, std::min(top + kHeight / 2, highest)});
    strip->SetAsLastSibling();
    auto* box = fill->GetObject().GetComponent<engine::RectTransform>();
    box->size = {std::max(width * progress, 1.0f), kHeight};
    // Positions refer to the centre, so the fill shifts as it grows to keep its left edge fixed:
    // at width 720 and progress 0.25 it is 180 wide, centred at -270, with its left edge at -360.
    fill->GetObject().GetTransform().SetLocalPosition({-width / 2 + box->size.x / 2, 0});
    fill->color = progress > 0.75f ? engine::Color{0.9f, 0.2f, 0.15f, 0.95f}
                                   : engine::Color{0.95f, 0.6f, 0.2f, 0.9f};
    const int percent = int(std::lround(progress * 100));
    // Skips formatting and translating while the rounded percentage stays the same.
    if (percent != shownPercent && label) {
        shownPercent = percent;
        label->SetText(FormatText(TextManager::Translate(kTextKey), {std::to_string(percent)}));
    }
}

EnemyLineGauge* AddEnemyLineGauge(engine::Object& canvas, EnemyHolder& holder,
                                  std::vector<engine::Object*> pages) {
    const float width = float(engine::Display::Current().Width());
    engine::Object* strip =
        engine::MakeUIObject(canvas, "EnemyLineGauge", {width, EnemyLineGauge::kHeight}, {});
    auto* back = strip->AddComponent<engine::Image>();
    back->color = {0.05f, 0.05f, 0.08f, 0.92f};
    // The strip lies over the page, so none of its images may catch touches meant for what is
    // beneath.
    back->raycastTarget = false;
    engine::Object* fillObject =
        engine::MakeUIObject(*strip, "Fill", {1, EnemyLineGauge::kHeight}, {});
    auto* fill = fillObject->AddComponent<engine::Image>();
    fill->raycastTarget = false;
    engine::Object* text =
        engine::MakeUIObject(*strip, "Text", {width - 20, EnemyLineGauge::kHeight}, {});
    auto* label = text->AddComponent<engine::Label>();
    label->fontSize = 24;
    label->align = engine::TextAlign::Center;
    label->wordWrap = false;
    label->outlineWidth = 1.5f;
    // The component lives on the canvas, so it keeps watching while the strip is hidden.
    auto* gauge = canvas.AddComponent<EnemyLineGauge>();
    // Kept as a plain pointer: the holder must outlive the gauge.
    gauge->holder = &holder;
    gauge->pages = std::move(pages);
    gauge->fill = fill;
    gauge->label = label;
    gauge->width = width;
    strip->SetActive(false);
    return gauge;
}

}  // namespace pixling
