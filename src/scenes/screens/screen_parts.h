#pragma once
// Building blocks of the game's menu screens: translated labels, buttons, pages with a title
// and a close button, in the overlay canvas's pixels (origin at the screen's centre, y up).

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Button;
class Image;
class Label;
class Object;
struct Sprite;
enum class TextAlign;
}  // namespace engine

namespace pixling::screens {

inline constexpr engine::Color kGold{0.97f, 0.77f, 0.23f, 1};
inline constexpr engine::Color kDim{0.36f, 0.2f, 0.08f, 1};
inline constexpr engine::Color kPageColour{0.12f, 0.13f, 0.19f, 1};

// The columns of buttons down the left edge (the menu's tabs) and the right edge (settings,
// crystals, relics, skills): screen pixels each takes from its edge. The field lies between
// them, so no button covers an enemy or the creature; five enemies fit side by side in it.
inline constexpr float kSideColumnWidth = 92;
// A column's buttons: their width and the x of their centres (from the screen's centre).
inline constexpr float kSideButtonWidth = 86;
inline constexpr float kRightColumnX = 360 - kSideColumnWidth / 2;
inline constexpr float kLeftColumnX = -kRightColumnX;

engine::Label* AddLabel(engine::Object& parent, const std::string& name, engine::Vec2 size,
                        engine::Vec2 at, float fontSize, bool centred = true);
engine::Label* AddLabel(engine::Object& parent, const std::string& name, engine::Vec2 size,
                        engine::Vec2 at, float fontSize, engine::TextAlign align);
// A label that shows `key` in the current language and follows language changes.
engine::Label* AddText(engine::Object& parent, const std::string& name, engine::Vec2 size,
                       engine::Vec2 at, float fontSize, const std::string& key,
                       bool centred = true);
engine::Image* AddImage(engine::Object& parent, const std::string& name, engine::Vec2 size,
                        engine::Vec2 at, const std::string& sprite = "");
// The same, but it takes touches: a backing that stops a tap or drag reaching what lies below.
engine::Image* AddTouchableImage(engine::Object& parent, const std::string& name, engine::Vec2 size,
                                 engine::Vec2 at, const std::string& sprite = "");
// A button on the game's button picture with a translated caption (no caption for an empty key).
engine::Button* AddButton(engine::Object& parent, const std::string& name, engine::Vec2 size,
                          engine::Vec2 at, const std::string& key, float fontSize = 30,
                          const std::string& sprite = "UI/button#0");

// Shows `badge` while `shown` holds and its button (on the same object) is not locked; asked
// every few frames, as the answer may walk a sheet.
class PolledBadge : public engine::Component {
public:
    static constexpr int kCheckFrames = 15;
    engine::Object* badge = nullptr;
    std::function<bool()> shown;

protected:
    void OnFrame() override;

private:
    int frames = 0;
};

// Draws a one-line label smaller when its text is wider than its box (a lock's "Wave 20" on a
// narrow button), never below `smallest`; its own font size is the largest it takes.
class ShrinkToFit : public engine::Component {
public:
    engine::Label* label = nullptr;
    float smallest = 12;

protected:
    void OnLateFrame() override;

private:
    float largest = 0;
    std::string fitted;
    bool done = false;
};

// Keeps `marks` (a holder of a button's badges, set by others) hidden while the button on the
// same object is locked: a locked tab offers nothing yet, and no mark pokes out of its lock.
class MarksWhileUnlocked : public engine::Component {
public:
    engine::Object* marks = nullptr;

protected:
    void OnFrame() override;
};

// Sizes and places a picture so that what it draws (its ink) fits a box of its parent, at most
// `maxScale` screen pixels per picture pixel: a small creature that stands in the lower part
// of its picture sits in the middle of its row, a big one stays inside it.
class InkFit : public engine::Component {
public:
    engine::Image* image = nullptr;
    engine::Vec2 box;
    engine::Vec2 centre;
    float maxScale = 1;

    void Fit();

protected:
    void OnLateFrame() override;

private:
    const engine::Sprite* fitted = nullptr;
};

// A menu page: a panel over the field with its title and a close button at the top. Hidden
// until its menu button opens it; the page's body goes under the returned object.
engine::Object* AddPage(engine::Object& canvas, const std::string& name,
                        const std::string& titleKey);
// The page's rectangle, for placing its body.
// Everything below the counters bar, so nothing of the field shows through between.
inline constexpr engine::Vec2 kPageSize{720, 1184};
inline constexpr engine::Vec2 kPageCentre{0, -48};

}  // namespace pixling::screens

namespace engine {
class ScrollList;
}

namespace pixling::screens {

// A list page like the shop's: a sheet above the tab bar with a title and a recycling list.
inline constexpr float kListPageHeight = 610;
inline constexpr float kTabBarHeight = 76;
inline constexpr float kCellWidth = 690;
inline constexpr float kCellHeight = 116;
// The picture of a look at the left end of a row, fitted inside the row whatever its size.
engine::Image* AddLookPicture(engine::Object& row);
inline constexpr engine::Color kListPageColour{0.07f, 0.07f, 0.11f, 1};
inline constexpr engine::Color kCellColour{0.2f, 0.21f, 0.3f, 1};

engine::Object* AddListPage(engine::Object& canvas, const std::string& name,
                            const std::string& titleKey);
engine::ScrollList* AddList(engine::Object& page,
                            std::function<engine::Object*(engine::Object&)> makeCell, int count);
// A list row with its background.
engine::Object* AddRow(engine::Object& parent, const std::string& name);
// The "!" badge on a button's corner at `at`, hidden until something waits.
engine::Object* AddBadge(engine::Object& on, engine::Vec2 at);

}  // namespace pixling::screens
