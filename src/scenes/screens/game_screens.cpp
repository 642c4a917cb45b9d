#include "scenes/screens/game_screens.h"

#include <algorithm>
#include <functional>
#include <string>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "presentation/button_bar.h"
#include "presentation/layout_marks.h"
#include "presentation/widgets.h"
#include "progression/achieve_sheet.h"
#include "progression/progression_sheets.h"
#include "progression/tutorial_sheet.h"
#include "scenes/screens/achievement_screen.h"
#include "scenes/screens/character_screen.h"
#include "scenes/screens/collection_screen.h"
#include "scenes/screens/enemy_line_gauge.h"
#include "scenes/screens/exchange_screen.h"
#include "scenes/screens/hunt_screen.h"
#include "scenes/screens/screen_parts.h"
#include "scenes/screens/settings_screen.h"
#include "scenes/screens/tutorial_screen.h"

namespace pixling {
namespace {

using namespace engine;
using namespace screens;

// The six tabs fit between the counters bar and the top of the list pages (y 46), so an open
// page never hides the last tab nor the last tab a page's first row.
constexpr float kMenuX = kLeftColumnX;
constexpr float kMenuTop = 498;
constexpr float kMenuStep = 82;
constexpr Vec2 kMenuButton{kSideButtonWidth, 78};

// The look the character wears counts as collected, also the first one, which no evolution
// brought.
class CollectCurrentLook : public Component {
public:
    CharacterData* cData = nullptr;
    IntegerList* collected = nullptr;

protected:
    void OnStart() override {
        if (!cData || !collected) return;
        auto& list = collected->list;
        if (std::find(list.begin(), list.end(), cData->VisualId()) == list.end()) {
            list.push_back(cData->VisualId());
        }
    }
};

// The pages of the menus for the life of the scene: one open at a time.
class MenuPages : public Component {
public:
    std::vector<ButtonBar*> bars;
    std::vector<Object*> pages;  // pages opened by plain buttons (the settings)

    void CloseAllBut(ButtonBar* keep, Object* keepPage) {
        for (ButtonBar* bar : bars) {
            if (bar != keep) bar->CloseAll();
        }
        for (Object* page : pages) {
            if (page != keepPage) page->SetActive(false);
        }
    }
};

// A menu button: the feature's icon over its name; locked until its tutorial.
ConnectedButton* AddMenuTab(Scene& scene, ScreensWiring& w, int slot, const std::string& key,
                            const std::string& icon, Object* page) {
    Object& bar = *w.menu;
    Object* o = MakeUIObject(bar, "Tab" + key, kMenuButton, {0, -slot * kMenuStep});
    auto* look = o->AddComponent<Image>();
    look->SetSprite("UI/buttonBlue#0");
    AddImage(*o, "Icon", {42, 42}, {0, 12}, icon);
    auto* tab = o->AddComponent<ConnectedButton>();
    tab->button = o->AddComponent<Button>();
    tab->img = look;
    tab->selected = "UI/button#0";
    tab->deselected = "UI/buttonBlue#0";
    tab->selCol = Color::White();  // the gold plate marks the open tab; the edge keeps it legible
    tab->deselCol = Color::White();
    tab->tmp = AddLabel(*o, "Text", {kSideButtonWidth - 4, 26}, {0, -25}, 15);
    tab->tmp->wordWrap = false;
    tab->tmp->GetObject().AddComponent<ShrinkToFit>()->label = tab->tmp;
    tab->tmp->outlineWidth = 1.5f;  // small white text over the light button art
    tab->origin = key;
    tab->connected = page;
    tab->selectFirst = false;
    LockUntilTutorial(scene, w, *tab->button, key);
    return tab;
}

// The shop's tabs lock until their tutorials too, and share the one-page-open rule.
void JoinShopTabs(Scene& scene, ScreensWiring& w, MenuPages& menus) {
    Object* shopBar = w.mainCanvas->FindChild("TabBar");
    if (!shopBar) return;
    auto* bar = shopBar->GetComponent<ButtonBar>();
    if (!bar) return;
    menus.bars.push_back(bar);
    for (Object* tabObject : shopBar->Children()) {
        auto* tab = tabObject->GetComponent<ConnectedButton>();
        if (!tab || !tab->button) continue;
        LockUntilTutorial(scene, w, *tab->button, tab->origin);
        if (tab->connected && !tab->connected->GetComponent<OverlaysSiblings>()) {
            tab->connected->AddComponent<OverlaysSiblings>();
        }
        tab->button->onClick.AddListener([&menus, bar] { menus.CloseAllBut(bar, nullptr); });
    }
}

Object* AdPage(Scene&, ScreensWiring& w) {
    return w.adPage;  // built with the ads, which also own its offers
}

// One screen of the menu column. Adding a screen is its own file and one row here (and its
// texts and its test).
struct MenuScreen {
    const char* key;   // the tab's text key, also the tutorial whose popup unlocks it
    const char* icon;  // picture over the text
    Object* (*build)(Scene&, ScreensWiring&);
    // Anything the screen puts on its tab once the column is made (a badge); may be none.
    void (*onTab)(Scene&, ScreensWiring&, ConnectedButton&);
};

// Top to bottom.
constexpr MenuScreen kMenuScreens[] = {
    {"ButtonHunt", "Icon/battle0", AddHuntScreen, OpenHuntFromBattleIcon},
    {"ButtonCollection", "Icon/Qmark", AddCollectionScreen, AddCollectionBadge},
    {"ButtonCharacter", "Character/char1-1", AddCharacterScreen, nullptr},
    {"ButtonExchange", "Icon/exchange0", AddExchangeScreen, nullptr},
    {"ButtonAchievement", "Icon/achievement1", AddAchievementScreen, AddAchievementBadge},
    {"ButtonAd", "UI/adGift", AdPage, nullptr},
};

}  // namespace

void AddGameScreens(Scene& scene, Application& app, ScreensWiring& w) {
    Content& content = scene.GetContent();
    if (!content.HasLoader<TutorialSheet>()) RegisterProgressionSheets(content);
    RegisterScreenPrefabs(scene);
    auto* menus = w.root->AddComponent<MenuPages>();
    auto* firstLook = w.root->AddComponent<CollectCurrentLook>();
    firstLook->cData = w.cData;
    firstLook->collected = w.collected;

    // The screens' own tabs, down the left edge below the counters.
    w.menu = MakeUIObject(*w.mainCanvas, "Menu", kMenuButton, {kMenuX, kMenuTop});
    Button* settings = AddButton(*w.mainCanvas, "SettingsButton", {kSideButtonWidth, 60},
                                 {kRightColumnX, 486}, "Settings", 18);
    w.settingsButton = &settings->GetObject();

    // The crystals, under the settings: rewards, offers and the hunt's reset are paid in them.
    Object* crystals =
        MakeUIObject(*w.mainCanvas, "Crystals", {kSideButtonWidth, 44}, {kRightColumnX, 418});
    crystals->AddComponent<Image>()->color = {0.08f, 0.08f, 0.12f, 0.8f};
    Image* gem = AddImage(*crystals, "Icon", {26, 26}, {-28, 0}, "Icon/diamond");
    gem->GetObject().AddComponent<Rotate>();
    Label* amount = AddLabel(*crystals, "Amount", {58, 40}, {14, 0}, 20, false);
    amount->wordWrap = false;
    amount->GetObject().AddComponent<ResourceViewer>()->toShow = w.crystal;
    w.crystals = crystals;

    AddTutorial(scene, w);
    AddSettingsScreen(scene, app, w);
    Object* settingsPage = w.pages.back();
    menus->pages.push_back(settingsPage);
    auto* opener = w.settingsButton->AddComponent<SimpleConnectedButton>();
    opener->connected = settingsPage;
    opener->onToggle = [menus, settingsPage](bool shown) {
        if (shown) menus->CloseAllBut(nullptr, settingsPage);
    };

    std::vector<Object*> pages;
    for (const MenuScreen& screen : kMenuScreens) pages.push_back(screen.build(scene, w));
    // A screen without a page (the ads of a run without them) gets no tab; its slot stays empty.
    std::vector<std::pair<const MenuScreen*, ConnectedButton*>> made;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i]) continue;
        const MenuScreen& screen = kMenuScreens[i];
        made.emplace_back(
            &screen, AddMenuTab(scene, w, static_cast<int>(i), screen.key, screen.icon, pages[i]));
    }
    auto* bar = w.menu->AddComponent<ButtonBar>();
    bar->toggles = true;
    menus->bars.push_back(bar);
    for (const auto& [screen, tab] : made) {
        tab->button->onClick.AddListener([menus, bar] { menus->CloseAllBut(bar, nullptr); });
    }
    JoinShopTabs(scene, w, *menus);
    if (w.holder) {
        std::vector<Object*> covering = menus->pages;
        for (ButtonBar* b : menus->bars) {
            for (Object* child : b->GetObject().Children()) {
                auto* tab = child->GetComponent<ConnectedButton>();
                if (tab && tab->connected) covering.push_back(tab->connected);
            }
        }
        AddEnemyLineGauge(*w.mainCanvas, *w.holder, std::move(covering));
    }
    for (const auto& [screen, tab] : made) {
        if (screen->onTab) screen->onTab(scene, w, *tab);
    }
}

}  // namespace pixling
