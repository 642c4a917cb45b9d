#include "scenes/game_screens.h"

#include <string>

#include "numbers/value_assets.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "presentation/widgets.h"
#include "progression/achieve_sheet.h"
#include "progression/progression_sheets.h"
#include "progression/tutorial_sheet.h"
#include "scenes/screen_parts.h"
#include "services/achievement_manager.h"

namespace pixling {
namespace {

using namespace engine;
using namespace screens;

constexpr float kMenuX = -306;
constexpr float kMenuTop = 470;
constexpr float kMenuStep = 106;
constexpr Vec2 kMenuButton{96, 96};

// The menu's pages for the life of the scene.
class MenuPages : public Component {
public:
    std::vector<Object*> pages;
};

// Opening one page closes the others.
void OpensAlone(SimpleConnectedButton& opener, ScreensWiring& w) {
    auto* menu = w.root->GetComponent<MenuPages>();
    if (!menu) menu = w.root->AddComponent<MenuPages>();
    Object* mine = opener.connected;
    opener.onToggle = [mine, menu](bool shown) {
        if (!shown) return;
        for (Object* page : menu->pages) {
            if (page != mine) page->SetActive(false);
        }
    };
}

// A menu button: the feature's icon over its name; locked until its tutorial.
Button* AddMenuButton(Scene& scene, ScreensWiring& w, int slot, const std::string& key,
                      const std::string& icon, Object* page) {
    Object* o = MakeUIObject(*w.menu, key, kMenuButton, {0, -slot * kMenuStep});
    o->AddComponent<Image>()->SetSprite("UI/cell#0");
    AddImage(*o, "Icon", {54, 54}, {0, 12}, icon);
    Label* caption = AddText(*o, "Text", {92, 26}, {0, -30}, 17, key);
    caption->wordWrap = false;
    auto* button = o->AddComponent<Button>();
    auto* opener = o->AddComponent<SimpleConnectedButton>();
    opener->connected = page;
    OpensAlone(*opener, w);
    LockUntilTutorial(scene, *button, key);
    return button;
}

void ConfigureAchievements(Scene& scene, ScreensWiring& w) {
    auto* manager = w.root->GetComponent<AchievementManager>();
    if (!manager) return;
    manager->parameters = w.achievementCounters;
    manager->achieveDB = scene.GetContent().Get<AchieveSheet>(AchieveSheetData::kSheetPath);
}

}  // namespace

void AddGameScreens(Scene& scene, Application& app, ScreensWiring& w) {
    Content& content = scene.GetContent();
    if (!content.HasLoader<TutorialSheet>()) RegisterProgressionSheets(content);
    RegisterScreenPrefabs(scene);
    ConfigureAchievements(scene, w);

    w.menu = MakeUIObject(*w.mainCanvas, "Menu", {kMenuButton.x, kMenuButton.y}, {kMenuX, kMenuTop});
    Button* settings = AddButton(*w.mainCanvas, "SettingsButton", {150, 60}, {272, 486},
                                 "Settings", 26);
    w.settingsButton = &settings->GetObject();

    AddTutorial(scene, w);
    AddSettingsScreen(scene, app, w);
    auto* opener = w.settingsButton->AddComponent<SimpleConnectedButton>();
    opener->connected = w.pages.back();
    OpensAlone(*opener, w);

    Button* hunt = AddMenuButton(scene, w, 0, "ButtonHunt", "Icon/battle0", AddHuntScreen(scene, w));
    // The crossed swords of the counters bar open the hunt too, once it is unlocked.
    if (w.battleIcon) {
        w.battleIcon->GetComponent<Image>()->raycastTarget = true;
        w.battleIcon->AddComponent<Button>()->onClick.AddListener([hunt] {
            if (hunt->Interactable()) hunt->Click();
        });
    }
    auto* menu = w.root->GetComponent<MenuPages>();
    if (menu) menu->pages = w.pages;
}

}  // namespace pixling
