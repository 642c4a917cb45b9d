#include "scenes/game_screens.h"

#include "scenes/enemy_line_gauge.h"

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
#include "scenes/screen_parts.h"
#include "services/achievement_manager.h"

namespace pixling {

bool AnyCollectionReward(const Evol* evol, const IntegerList* collected);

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
ConnectedButton* AddMenuTab(Scene& scene, Object& bar, int slot, const std::string& key,
                            const std::string& icon, Object* page) {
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
    LockUntilTutorial(scene, *tab->button, key);
    return tab;
}

Object* AddBadge(Object& on, Vec2 at) {
    Image* badge = AddImage(on, "Badge", {30, 30}, at, "UI/exclamation");
    badge->GetObject().AddComponent<OverlaysSiblings>();  // on the button's corner
    badge->GetObject().SetActive(false);
    return &badge->GetObject();
}

void ConfigureAchievements(Scene& scene, ScreensWiring& w, Object* mark) {
    auto* manager = w.root->GetComponent<AchievementManager>();
    if (!manager) return;
    manager->parameters = w.achievementCounters;
    manager->achieveDB = scene.GetContent().Get<AchieveSheet>(AchieveSheetData::kSheetPath);
    manager->exclamationMark = mark;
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
        LockUntilTutorial(scene, *tab->button, tab->origin);
        if (tab->connected && !tab->connected->GetComponent<OverlaysSiblings>()) {
            tab->connected->AddComponent<OverlaysSiblings>();
        }
        tab->button->onClick.AddListener([&menus, bar] { menus.CloseAllBut(bar, nullptr); });
    }
}

}  // namespace

Object* AddCollectionScreen(Scene& scene, ScreensWiring& w);
Object* AddCharacterScreen(Scene& scene, ScreensWiring& w);
Object* AddExchangeScreen(Scene& scene, ScreensWiring& w);
Object* AddAchievementScreen(Scene& scene, ScreensWiring& w);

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

    struct Tab {
        const char* key;
        const char* icon;
        Object* page;
    };
    const Tab tabs[] = {
        {"ButtonHunt", "Icon/battle0", AddHuntScreen(scene, w)},
        {"ButtonCollection", "Icon/Qmark", AddCollectionScreen(scene, w)},
        {"ButtonCharacter", "Character/char1-1", AddCharacterScreen(scene, w)},
        {"ButtonExchange", "Icon/exchange0", AddExchangeScreen(scene, w)},
        {"ButtonAchievement", "Icon/achievement1", AddAchievementScreen(scene, w)},
        {"ButtonAd", "UI/adGift", w.adPage},
    };
    std::vector<ConnectedButton*> made;
    for (int i = 0; i < 6; ++i) {
        if (!tabs[i].page) continue;
        made.push_back(AddMenuTab(scene, *w.menu, i, tabs[i].key, tabs[i].icon, tabs[i].page));
    }
    auto* bar = w.menu->AddComponent<ButtonBar>();
    bar->toggles = true;
    menus->bars.push_back(bar);
    for (ConnectedButton* tab : made) {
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

    // Badges: a collection reward waits, an achievement can be claimed.
    Object* collectionBadge = AddBadge(made[1]->GetObject(), {30, 28});
    auto* watch = made[1]->GetObject().AddComponent<PolledBadge>();
    watch->badge = collectionBadge;
    Evol* evol = content.Get<Evol>(EvolData::kSheetPath);
    IntegerList* collected = w.collected;
    watch->shown = [evol, collected] { return AnyCollectionReward(evol, collected); };
    ConfigureAchievements(scene, w, AddBadge(made[4]->GetObject(), {30, 28}));

    // The crossed swords of the counters bar open the hunt too, once it is unlocked.
    if (w.battleIcon) {
        Button* hunt = made[0]->button;
        w.battleIcon->GetComponent<Image>()->raycastTarget = true;
        w.battleIcon->AddComponent<Button>()->onClick.AddListener([hunt] {
            if (hunt->Interactable()) hunt->Click();
        });
    }
}

}  // namespace pixling
