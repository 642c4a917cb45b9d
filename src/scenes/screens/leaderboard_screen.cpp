/*
 * Builds the leaderboard overlay and the settings page's row of four cloud buttons. The overlay's
 * root object carries the panel, which gets its backend, list and status label from the builder.
 * The list makes its rows through a callback, and a row looks up its text and colour in the
 * panel's lines by index, so rows hold no data of their own. The cloud row keeps no pointer to the
 * panel: its last button searches the canvas when clicked, so the two builders can run in either
 * order.
 */
#include "scenes/screens/leaderboard_screen.h"

#include "scenes/main/cloud_wiring.h"

#include <string>

#include "platform/core/object.h"
#include "platform/services/backend_client.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/video/display.h"
#include "presentation/simple_translater.h"
#include "services/leaderboard_panel.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

using engine::Object;
using engine::Vec2;

// Rows a finger can read and scroll: the top 50 do not fit the screen at once.
constexpr float kRowHeight = 52;
constexpr float kRowFont = 30;

// One row of the list, bound to the panel's line of that index.
class LeaderboardCell final : public engine::Component, public engine::ScrollCell {
public:
    // makeCell in AddLeaderboardScreen sets both pointers right after adding the component;
    // ScrollCellIndex uses them unchecked.
    LeaderboardPanel* panel = nullptr;
    engine::Label* label = nullptr;
    // The negative test comes before the cast, since size_t(-1) would be a huge number. An index
    // with no line empties the text, so a cell that showed a line earlier does not keep it.
    void ScrollCellIndex(int index) override {
        const auto& lines = panel->Lines();
        if (index < 0 || size_t(index) >= lines.size()) {
            label->SetText("");
            return;
        }
        label->SetText(lines[size_t(index)].text);
        label->color = lines[size_t(index)].color;
    }
};

engine::Label* AddLine(Object& parent, const std::string& name, Vec2 size, Vec2 at, float font) {
    Object* o = engine::MakeUIObject(parent, name, size, at);
    auto* label = o->AddComponent<engine::Label>();
    label->fontSize = font;
    label->align = engine::TextAlign::Center;
    return label;
}

// Sets no text itself: the translater is given the key and the label to write to.
engine::Label* AddKeyText(Object& parent, const char* name, Vec2 size, Vec2 at, float font,
                          const char* key) {
    engine::Label* label = AddLine(parent, name, size, at, font);
    auto* translated = label->GetObject().AddComponent<SimpleTranslater>();
    translated->origin = key;
    translated->tmp = label;
    return label;
}

engine::Button* AddButton(Object& parent, const char* name, Vec2 size, Vec2 at, engine::Color color,
                          const char* key, float font) {
    Object* o = engine::MakeUIObject(parent, name, size, at);
    o->AddComponent<engine::Image>()->color = color;
    // The text stays 4 units inside each edge: a button of 142 by 74 gets a text of 134 by 66.
    AddKeyText(*o, "Text", {size.x - 8, size.y - 8}, {}, font, key);
    return o->AddComponent<engine::Button>();
}

}  // namespace

void AddCloudButtons(Object& page, float y) {
    // The row reaches from y - 39 to y + 39 and the caption from y + 40 to y + 96, so they just
    // miss each other.
    AddKeyText(page, "CloudCaption", {600, 56}, {0, y + 68}, 32, "CloudCaption");
    Object* row = engine::MakeUIObject(page, "CloudButtons", {600, 78}, {0, y});
    const char* keys[] = {"CloudSaveButton", "CloudLoadButton", "CloudUndoButton",
                          "LeaderboardButton"};
    engine::Button* buttons[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The centres fall at -225, -75, 75 and 225; with a width of 142 that leaves gaps of 8 and
        // fills 592 of the row's 600.
        buttons[i] = AddButton(*row, keys[i], {142, 74}, {(float(i) - 1.5f) * 150, 0},
                               {0.25f, 0.3f, 0.5f, 1}, keys[i], 22);
    }
    buttons[0]->onClick.AddListener([] { OpenCloudPrompt(true); });
    buttons[1]->onClick.AddListener([] { OpenCloudPrompt(false); });
    buttons[2]->onClick.AddListener([] { UndoLastCloudLoad(); });
    buttons[3]->onClick.AddListener([] {
        // Looked up at the click, not at build time; without a save manager or canvas the click
        // does nothing.
        if (!SaveManager::instance || !SaveManager::instance->mainCanvas) return;
        // Searches direct children only, so the leaderboard screen has to stay directly under the
        // main canvas.
        for (Object* child : SaveManager::instance->mainCanvas->Children()) {
            if (auto* panel = child->GetComponent<LeaderboardPanel>()) panel->Open();
        }
    });
}

LeaderboardPanel* AddLeaderboardScreen(Object& canvas) {
    const engine::Display& d = engine::Display::Current();
    const float top = d.Height() / 2.0f;

    Object* screen = engine::MakeUIObject(canvas, "LeaderboardScreen",
                                          {float(d.Width()), float(d.Height())}, {});
    screen->AddComponent<engine::Image>()->color = {0.06f, 0.07f, 0.12f, 0.97f};
    auto* panel = screen->AddComponent<LeaderboardPanel>();
    panel->backend = engine::BackendClient::Shared();
    AddKeyText(*screen, "Title", {660, 60}, {0, top - 70}, 40, "LeaderboardTitle");
    // Between the title and the own rank above the close button.
    const float listTop = top - 110, listBottom = -top + 200;
    // Size and centre both come from the two edges: at a display height of 1280, listTop is 530
    // and listBottom -440, giving a height of 970 centred at 45.
    Object* rows = engine::MakeUIObject(*screen, "Rows", {660, listTop - listBottom},
                                        {0, (listTop + listBottom) / 2});
    auto* list = rows->AddComponent<engine::ScrollList>();
    list->cellHeight = kRowHeight;
    list->spacing = 4;
    list->makeCell = [panel](Object& parent) {
        Object* cell = engine::MakeUIObject(parent, "Row", {640, kRowHeight});
        cell->AddComponent<engine::Image>()->color = {1, 1, 1, 0.05f};
        auto* bound = cell->AddComponent<LeaderboardCell>();
        bound->panel = panel;
        bound->label = AddLine(*cell, "Text", {620, kRowHeight}, {}, kRowFont);
        // AddLine centres its text; the rows are read from the left.
        bound->label->align = engine::TextAlign::Left;
        return cell;
    };
    panel->list = list;
    // At a height of 1280 this line spans -504 to -456, between the list's end at -440 and the
    // close button's top at -530.
    panel->status = AddLine(*screen, "Own", {640, 48}, {0, listBottom - 40}, 28);
    engine::Button* close = AddButton(*screen, "Close", {220, 80}, {0, -top + 70},
                                      {0.3f, 0.55f, 0.35f, 1}, "Close", 34);
    close->onClick.AddListener([panel] { panel->Close(); });
    screen->SetActive(false);

    return panel;
}

}  // namespace pixling
