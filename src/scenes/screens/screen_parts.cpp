/*
 * Supplies the shared building blocks of the screens: labels, pictures, buttons, pages, lists and
 * badges, and small components that keep them up to date. The builders stack on each other, from
 * plain labels through translated texts and buttons to whole pages. The components poll during the
 * frame and compare with the state they last applied, so layout or activity changes only when
 * something differs. Pages and badges are returned hidden, and showing them is left to the caller
 * or to a polling component.
 */
#include "scenes/screens/screen_parts.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/video/picture.h"
#include "presentation/layout_marks.h"
#include "presentation/simple_translater.h"
#include "presentation/widgets.h"

namespace pixling::screens {

using namespace engine;

// Runs on frame 1 and then once every kCheckFrames frames, which must be above 1, as a remainder
// of 1 would otherwise never occur. Keep this component off the badge itself: hiding the badge
// would stop the polling that shows it again.
void PolledBadge::OnFrame() {
    if (++frames % kCheckFrames != 1 || !badge || !shown) return;
    // A button still locked by its tutorial offers nothing yet: no mark pokes out of its lock.
    const auto* button = GetObject().GetComponent<Button>();
    // The lock is tested first, so shown() is not even called for a locked button. An object
    // without a button counts as unlocked.
    const bool show = (!button || button->Interactable()) && shown();
    if (badge->ActiveSelf() != show) badge->SetActive(show);
}

// `marks` has to be another object than this one, or hiding it would also stop this check.
void MarksWhileUnlocked::OnFrame() {
    const auto* button = GetObject().GetComponent<Button>();
    const bool shown = !button || button->Interactable();
    if (marks && marks->ActiveSelf() != shown) marks->SetActive(shown);
}

// Only a change of sprite triggers a new fit; after changing box, centre or maxScale alone, call
// Fit directly.
void InkFit::OnLateFrame() {
    if (image && image->GetSprite() != fitted) Fit();
}

void InkFit::Fit() {
    if (!image) return;
    // Recorded before the checks below, so a sprite with an empty rect is not tried again every
    // frame.
    fitted = image->GetSprite();
    auto* rect = image->GetObject().GetComponent<RectTransform>();
    if (!fitted || !rect || fitted->rect.Empty()) return;
    const Rect& r = fitted->rect;
    // Without a known ink area the whole picture counts as ink.
    const Rect ink = fitted->ink && !fitted->ink->Empty() ? *fitted->ink : r;
    // The tightest limit wins: with maxScale 3.25, a box of 104 by 80 and ink of 32 by 32, the
    // candidates are 3.25, 3.25 and 2.5, so 2.5 is used.
    const float scale = std::min({maxScale, box.x / ink.w, box.y / ink.h});
    // The size is that of the whole picture, so its empty margins may reach beyond the box while
    // the ink stays inside.
    rect->size = {r.w * scale, r.h * scale};
    // The ink's centre from the picture's centre, y up (texture rows run down).
    const Vec2 off{(ink.x + ink.w / 2) - (r.x + r.w / 2), (r.y + r.h / 2) - (ink.y + ink.h / 2)};
    // Moves the picture against the ink's offset. In a 32 by 32 picture with ink of 16 by 16 at
    // (8, 16), the offset is (0, -8); at scale 2 the picture goes up by 16 and the ink lands on
    // `centre`.
    image->GetTransform().SetLocalPosition(centre - off * scale);
}

void ShrinkToFit::OnLateFrame() {
    if (!label || (done && label->Text() == fitted)) return;
    // The size found on the first pass is the upper limit from then on; a font size set later is
    // lost at the next change of text.
    if (!done) largest = label->fontSize;
    done = true;
    fitted = label->Text();
    // Measures at full size each time, so a short text after a long one grows back.
    label->fontSize = largest;
    const float box = RectTransform::LocalRectOf(label->GetObject()).w;
    const float needed = label->Layout().bounds.w;
    if (needed > box && needed > 0) {
        // At size 30, a text 250 wide in a box of 200 gets 24; one 600 wide would get 10, but
        // `smallest` is the floor, and such a text may still stick out.
        label->fontSize = std::max(smallest, std::floor(largest * box / needed));
    }
}

Label* AddLabel(Object& parent, const std::string& name, Vec2 size, Vec2 at, float fontSize,
                TextAlign align) {
    Object* o = MakeUIObject(parent, name, size, at);
    auto* label = o->AddComponent<Label>();
    label->fontSize = fontSize;
    label->align = align;
    return label;
}

Label* AddLabel(Object& parent, const std::string& name, Vec2 size, Vec2 at, float fontSize,
                bool centred) {
    return AddLabel(parent, name, size, at, fontSize,
                    centred ? TextAlign::Center : TextAlign::Left);
}

Label* AddText(Object& parent, const std::string& name, Vec2 size, Vec2 at, float fontSize,
               const std::string& key, bool centred) {
    Label* label = AddLabel(parent, name, size, at, fontSize, centred);
    auto* translated = label->GetObject().AddComponent<SimpleTranslater>();
    translated->origin = key;
    translated->tmp = label;
    return label;
}

Image* AddImage(Object& parent, const std::string& name, Vec2 size, Vec2 at,
                const std::string& sprite) {
    Object* o = MakeUIObject(parent, name, size, at);
    auto* image = o->AddComponent<Image>();
    image->raycastTarget = false;
    // An empty name leaves the picture without a sprite for the caller to set, as AddLookPicture
    // does.
    if (!sprite.empty()) image->SetSprite(sprite);
    return image;
}

Image* AddTouchableImage(Object& parent, const std::string& name, Vec2 size, Vec2 at,
                         const std::string& sprite) {
    Image* image = AddImage(parent, name, size, at, sprite);
    image->raycastTarget = true;
    return image;
}

Button* AddButton(Object& parent, const std::string& name, Vec2 size, Vec2 at,
                  const std::string& key, float fontSize, const std::string& sprite) {
    Object* o = MakeUIObject(parent, name, size, at);
    o->AddComponent<Image>()->SetSprite(sprite);
    // With an empty key the button has no text child, like the page's close button.
    if (!key.empty()) {
        AddText(*o, "Text", {size.x - 16, size.y - 12}, {}, fontSize, key)->color = kDim;
    }
    return o->AddComponent<Button>();
}

Object* AddPage(Object& canvas, const std::string& name, const std::string& titleKey) {
    Object* page = MakeUIObject(canvas, name, kPageSize, kPageCentre);
    page->AddComponent<Image>()->color = kPageColour;
    page->AddComponent<OverlaysSiblings>();
    AddText(*page, "Title", {480, 70}, {0, kPageSize.y / 2 - 60}, 44, titleKey)->color = kGold;
    // The centre is 60 in from both edges and the half width 40, leaving a margin of 20 in the
    // corner.
    Button* close = AddButton(*page, "Close", {80, 80},
                              {kPageSize.x / 2 - 60, kPageSize.y / 2 - 60}, "", 30, "UI/close");
    close->GetObject().AddComponent<SimpleShutdownButton>()->connected = page;
    page->SetActive(false);
    return page;
}

}  // namespace pixling::screens

namespace pixling::screens {

// Unlike AddPage this adds no close button, so the caller needs another way to hide the page. Half
// the height is added to the position so that the lower edge rests on the tab bar whatever
// kListPageHeight is.
Object* AddListPage(Object& canvas, const std::string& name, const std::string& titleKey) {
    const float bottom = -640;
    Object* page = MakeUIObject(canvas, name, {720, kListPageHeight},
                                {0, bottom + kTabBarHeight + kListPageHeight / 2});
    page->AddComponent<Image>()->color = kListPageColour;
    page->AddComponent<OverlaysSiblings>();
    AddText(*page, "Title", {500, 50}, {0, kListPageHeight / 2 - 32}, 32, titleKey)->color = kGold;
    page->SetActive(false);
    return page;
}

ScrollList* AddList(Object& page, std::function<Object*(Object&)> makeCell, int count) {
    // The list's top lies 66 below the page's top, clear of the title that ends at 57, and its
    // bottom 8 above the page's lower edge.
    Object* o = MakeUIObject(page, "List", {700, kListPageHeight - 74}, {0, -29});
    // Clear, but it takes the touches between and under the cells' texts, so a drag anywhere
    // on the list scrolls it, not only one that starts on a picture or a button.
    o->AddComponent<Image>()->color = Color::Clear();
    auto* list = o->AddComponent<ScrollList>();
    list->cellHeight = kCellHeight;
    list->spacing = 8;
    list->padding = 6;
    list->makeCell = std::move(makeCell);
    // The count comes last, once the cell callback and the measures it depends on are in place.
    list->SetCount(count);
    return list;
}

Object* AddRow(Object& parent, const std::string& name) {
    Object* row = MakeUIObject(parent, name, {kCellWidth, kCellHeight});
    auto* back = row->AddComponent<Image>();
    back->SetSprite("UI/cell");
    back->color = kCellColour;
    // Lets touches through to the list's clear picture behind the row.
    back->raycastTarget = false;
    return row;
}

Image* AddLookPicture(Object& row) {
    // A look's picture is 32 pixels square; its creature may fill it (the last form of a line)
    // or stand small in its lower part (the first).
    constexpr float kPicture = 32, kScale = 3.25f, kMargin = 10;
    // The picture is 104 wide, so a centre 62 from the row's left edge leaves the same margin of
    // 10 as above and below.
    const Vec2 centre{-kCellWidth / 2 + 62, 0};
    Image* image = AddImage(row, "Icon", {kPicture * kScale, kPicture * kScale}, centre);
    auto* fit = image->GetObject().AddComponent<InkFit>();
    fit->image = image;
    fit->box = {kPicture * kScale, kCellHeight - 2 * kMargin};
    fit->centre = centre;
    fit->maxScale = kScale;
    return image;
}

// The caller keeps the returned object to switch it, for instance through a PolledBadge.
Object* AddBadge(Object& on, Vec2 at) {
    Image* badge = AddImage(on, "Badge", {30, 30}, at, "UI/exclamation");
    badge->GetObject().AddComponent<OverlaysSiblings>();  // on the button's corner
    badge->GetObject().SetActive(false);
    return &badge->GetObject();
}

}  // namespace pixling::screens
