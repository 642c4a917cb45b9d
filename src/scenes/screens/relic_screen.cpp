#include "scenes/screens/relic_screen.h"

#include "scenes/screens/screen_parts.h"

#include <string>

#include "numbers/value_assets.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/display.h"
#include "presentation/layout_marks.h"
#include "presentation/simple_translater.h"
#include "progression/lock_holder_keeper.h"
#include "progression/relic_identifier.h"
#include "progression/unidentified_relic.h"

namespace pixling {
namespace {

using engine::Object;
using engine::Vec2;

constexpr float kSlotSize = 132;
constexpr float kRelicSize = 104;
constexpr engine::Vec2 kPanelSize{660, 900};
constexpr float kHeaderHeight = 84;
// The colours of the dark panel picture: its body and its light top band.
constexpr engine::Color kPanelColour{0.23f, 0.19f, 0.35f, 0.98f};
constexpr engine::Color kHeaderColour{0.33f, 0.29f, 0.45f, 1};

// Shows an amount in the short format whenever it changes.
class AmountLabel : public engine::Component {
public:
    BigIntegerVariable* amount = nullptr;
    engine::Label* label = nullptr;

protected:
    void OnEnable() override { Show(); }
    void OnFrame() override { Show(); }

private:
    void Show() {
        if (amount && label && label->Text() != amount->SValue()) label->SetText(amount->SValue());
    }
};

// The number of relics waiting in the slots, as a badge on the screen's button.
class RelicCountBadge : public engine::Component {
public:
    LockHolderKeeper* keeper = nullptr;
    engine::Label* label = nullptr;
    Object* badge = nullptr;

protected:
    void OnFrame() override {
        if (!keeper || !label || !badge) return;
        const size_t waiting = keeper->OccupiedHolders().size() +
                               (keeper->identifier && keeper->identifier->Connected() ? 1 : 0);
        badge->SetActive(waiting > 0);
        // An identification that has run its time opens when the screen is next shown: say so.
        RelicIdentifier* identifier = keeper->identifier;
        const UnidentifiedRelic* inside = identifier ? identifier->Connected() : nullptr;
        const bool done = inside && identifier->LastCookStarted &&
                          inside->CookStartedTime != UnidentifiedRelic::kNeverStarted &&
                          inside->CookStartedTime == identifier->LastCookStarted->Value() &&
                          !identifier->Busy();
        const int shown = done ? kDone : static_cast<int>(waiting);
        if (shown == shownValue) return;
        shownValue = shown;
        label->SetText(done ? "!" : std::to_string(waiting));
    }

private:
    static constexpr int kDone = -1;
    int shownValue = -2;  // the count now on the label, kDone for "!", or nothing yet
};

engine::Label* AddLabel(Object& parent, const std::string& name, Vec2 size, Vec2 at,
                        float fontSize) {
    Object* o = engine::MakeUIObject(parent, name, size, at);
    auto* label = o->AddComponent<engine::Label>();
    label->fontSize = fontSize;
    label->align = engine::TextAlign::Center;
    label->wordWrap = false;
    return label;
}

engine::Label* AddText(Object& parent, const std::string& name, Vec2 size, Vec2 at, float fontSize,
                       const std::string& key) {
    engine::Label* label = AddLabel(parent, name, size, at, fontSize);
    auto* translated = label->GetObject().AddComponent<SimpleTranslater>();
    translated->origin = key;
    translated->tmp = label;
    return label;
}

engine::Image* AddImage(Object& parent, const std::string& name, Vec2 size, Vec2 at,
                        const std::string& sprite, bool receivesPointer = false) {
    Object* o = engine::MakeUIObject(parent, name, size, at);
    auto* image = o->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->raycastTarget = receivesPointer;
    return image;
}

void RegisterRelicTemplate(engine::Content& content, const RelicScreenWiring& w) {
    content.RegisterTemplate(LockHolderKeeper::kRelicTemplate, [w](Object& root) {
        root.AddComponent<engine::RectTransform>(Vec2{kRelicSize, kRelicSize});
        auto* image = root.AddComponent<engine::Image>();
        image->SetSprite("Icon/Qmark");
        auto* relic = root.AddComponent<UnidentifiedRelic>();
        relic->relicDB = w.relics;
        relic->gotchaDB = w.gotcha;
        relic->crystal = w.crystal;
        relic->mainCanvas = w.mainCanvas;
        relic->image = image;
    });
}

// With no box in a slot nor on the identifier, the screen says where boxes come from.
class EmptyRelicsHint : public engine::Component {
public:
    LockHolderKeeper* keeper = nullptr;
    Object* hint = nullptr;

protected:
    void OnLateFrame() override {
        if (!keeper || !hint) return;
        const bool empty = keeper->OccupiedHolders().empty() &&
                           !(keeper->identifier && keeper->identifier->Connected());
        if (hint->ActiveSelf() != empty) hint->SetActive(empty);
    }
};

engine::Button* AddButton(Object& parent, const std::string& name, Vec2 size, Vec2 at,
                          const std::string& sprite) {
    Object* o = engine::MakeUIObject(parent, name, size, at);
    auto* image = o->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = image;
    return button;
}

RelicIdentifier* AddIdentifier(Object& panel, const RelicScreenWiring& w) {
    Object* slot =
        engine::MakeUIObject(panel, "RelicIdentifier", {kSlotSize + 40, kSlotSize + 40}, {0, 235});
    slot->AddComponent<engine::Image>()->SetSprite("UI/slot");
    auto* identifier = slot->AddComponent<RelicIdentifier>();
    identifier->crystal = w.crystal;
    identifier->t = w.timer;
    identifier->LastCookStarted = w.lastCooked;
    identifier->CookingTime = w.cookingTime;
    identifier->Decipher = w.decipher;

    identifier->TimerText = AddLabel(panel, "TimerText", {300, 56}, {0, 115}, 40);
    identifier->StartButton = AddButton(panel, "StartButton", {300, 96}, {0, 40}, "UI/button#0");
    Object& button = identifier->StartButton->GetObject();
    identifier->ButtonText = AddText(button, "ButtonText", {280, 80}, {}, 36, "Identify");
    identifier->PriceText = AddText(button, "PriceText", {280, 40}, {0, 18}, 28, "FinishNow");
    Object& price = identifier->PriceText->GetObject();
    AddImage(price, "Diamond", {34, 34}, {-30, -38}, "Icon/diamond");
    AddLabel(price, "Price", {100, 40}, {20, -38}, 30)
        ->SetText(std::to_string(RelicIdentifier::kFinishPrice));
    price.SetActive(false);
    return identifier;
}

}  // namespace

RelicScreen AddRelicScreen(const RelicScreenWiring& w) {
    Object& canvas = *w.mainCanvas;
    RegisterRelicTemplate(canvas.GetScene().GetContent(), w);
    const engine::Display& display = engine::Display::Current();
    const Vec2 screen{static_cast<float>(display.Width()), static_cast<float>(display.Height())};
    RelicScreen made;

    // The page takes every touch over the field while it is open.
    Object* page = engine::MakeUIObject(canvas, "RelicScreen", screen);
    page->AddComponent<engine::Image>()->color = {0, 0, 0, 0.55f};
    made.page = page;
    // A flat panel with a header strip across its whole width, title left and crystals right:
    // the small panel picture stretched this far put its light top band out of line.
    Object* panel = engine::MakeUIObject(*page, "Panel", kPanelSize, {0, -20});
    panel->AddComponent<engine::Image>()->color = kPanelColour;
    Object* header = engine::MakeUIObject(*panel, "Header", {kPanelSize.x, kHeaderHeight},
                                          {0, (kPanelSize.y - kHeaderHeight) / 2});
    header->AddComponent<engine::Image>()->color = kHeaderColour;
    header->GetComponent<engine::Image>()->raycastTarget = false;
    AddText(*header, "Title", {340, 70}, {-130, 0}, 44, "ButtonRelic");

    made.identifier = AddIdentifier(*panel, w);
    Object* crystals = engine::MakeUIObject(*header, "Crystals", {220, 50}, {200, 0});
    // The amount starts just right of the crystal, as in the counters bar.
    AddImage(*crystals, "Icon", {40, 40}, {-60, 0}, "Icon/diamond");
    auto* amount = crystals->AddComponent<AmountLabel>();
    amount->amount = w.crystal;
    amount->label = AddLabel(*crystals, "Amount", {150, 50}, {40, 0}, 32);
    amount->label->align = engine::TextAlign::Left;

    Object* slots = engine::MakeUIObject(*panel, "Slots", {620, 320}, {0, -175});
    auto* keeper = slots->AddComponent<LockHolderKeeper>();
    keeper->identifier = made.identifier;
    for (int i = 0; i < RelicScreen::kSlots; ++i) {
        const float x = (static_cast<float>(i % 4) - 1.5f) * (kSlotSize + 18);
        const float y = i < 4 ? 80 : -80;
        Object* slot = engine::MakeUIObject(*slots, "Slot" + std::to_string(i),
                                            {kSlotSize, kSlotSize}, {x, y});
        slot->AddComponent<engine::Image>()->SetSprite("UI/slot");
        slot->AddComponent<UnidentifedRelicHolder>();
    }
    made.keeper = keeper;
    // Over the empty slots: where boxes come from.
    Object* hint = engine::MakeUIObject(*slots, "EmptyHint", {600, 170}, {});
    hint->AddComponent<engine::Image>()->color = {0.05f, 0.05f, 0.09f, 0.9f};
    hint->GetComponent<engine::Image>()->raycastTarget = false;
    hint->AddComponent<OverlaysSiblings>();
    AddText(*hint, "Text", {570, 150}, {}, 26, "RelicEmptyHint")->wordWrap = true;
    auto* watch = slots->AddComponent<EmptyRelicsHint>();
    watch->keeper = keeper;
    watch->hint = hint;

    made.closeButton = AddButton(*panel, "Close", {220, 84}, {0, -380}, "UI/buttonRed#0");
    AddText(made.closeButton->GetObject(), "Text", {200, 70}, {}, 34, "Close");
    made.closeButton->onClick.AddListener([page] { page->SetActive(false); });
    page->SetActive(false);

    // The button that opens it, with the waiting relics: in the right column under the settings
    // and the crystals, clear of the menu's tabs down the left edge.
    const float top = screen.y / 2;
    made.openButton = AddButton(canvas, "RelicButton", {screens::kSideButtonWidth, 86},
                                {screens::kRightColumnX, top - 300}, "UI/button#0");
    Object& open = made.openButton->GetObject();
    AddImage(open, "Icon", {62, 62}, {}, "Icon/Qmark");
    // In the button's top right corner, inside the button and so inside the screen.
    constexpr float kBadge = 34;
    Object* badge = engine::MakeUIObject(
        open, "Badge", {kBadge, kBadge},
        {screens::kSideButtonWidth / 2 - kBadge / 2 - 4, 86.0f / 2 - kBadge / 2 - 4});
    badge->AddComponent<engine::Image>()->color = {0.85f, 0.2f, 0.2f, 1};
    badge->GetComponent<engine::Image>()->raycastTarget = false;
    badge->AddComponent<OverlaysSiblings>();
    auto* count = open.AddComponent<RelicCountBadge>();
    count->keeper = keeper;
    count->badge = badge;
    count->label = AddLabel(*badge, "Count", {kBadge, kBadge}, {}, 24);
    count->label->outlineWidth = 2;
    made.openButton->onClick.AddListener([page] {
        page->SetActive(!page->ActiveSelf());
        // In front of the menus and bars built after it: the last child is drawn on top.
        if (page->ActiveSelf()) page->SetAsLastSibling();
    });
    return made;
}

}  // namespace pixling
