/*
 * Builds the rewarded-ad objects of the scene and ties them to one ad manager. The local helpers
 * each make one piece and return pointers to it, and AddAdScreen then does most of the linking
 * between the pieces. A single promotion view is made first and handed to both networks, which the
 * manager receives as primary and fallback. The list's cells work from the same sheet, timer and
 * last-shown times as the manager. The tab bar, skill row, gift and backend manager are optional,
 * but must exist beforehand to be linked. The promotion goes to the front last, once the page and
 * popup are there.
 */
#include "scenes/screens/ad_screen.h"

#include <string>

#include "numbers/skill_sheet.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/store/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/video/picture.h"
#include "presentation/layout_marks.h"
#include "progression/skill_button.h"
#include "scenes/screens/screen_parts.h"
#include "services/ad_manager.h"
#include "services/ad_popup.h"
#include "services/backend_manager.h"
#include "services/game_settings.h"
#include "services/house_ad_network.h"
#include "services/random_ad_controller.h"
#include "services/rewarded_ad_panel.h"
#include "services/rewarded_ad_sheet.h"

namespace pixling {
namespace {

using namespace engine;

constexpr float kWidth = 720;
constexpr float kPageHeight = screens::kListPageHeight;
constexpr float kCellWidth = screens::kCellWidth;
constexpr float kCellHeight = screens::kCellHeight;
constexpr Color kPageColor = screens::kListPageColour;
constexpr Color kCellColor = screens::kCellColour;
using screens::kGold;

using screens::AddLabel;
using screens::AddText;
using screens::AddTouchableImage;

// The caption is inset by 8 at each side and 6 above and below, so a 240 by 84 button leaves it
// 224 by 72. It is kept on one line, so a long translation doesn't wrap. The Button sits on the
// same object as its image.
Button* AddButton(Object& parent, const std::string& name, Vec2 size, Vec2 at, const char* key,
                  const std::string& sprite = "UI/button#0") {
    Image* look = AddTouchableImage(parent, name, size, at, sprite);
    auto* button = look->GetObject().AddComponent<Button>();
    AddText(look->GetObject(), "Text", size - Vec2{16, 12}, {}, 32, key)->wordWrap = false;
    return button;
}

// The full-screen promotion both house networks show.
HouseAdView AddHouseAdView(Object& canvas) {
    HouseAdView view;
    Object* root = MakeUIObject(canvas, "HouseAd", {kWidth, 1280});
    root->GetComponent<RectTransform>()->fillParent = true;
    // Opaque and takes every touch: nothing of the game shows or reacts behind the ad.
    root->AddComponent<Image>()->color = {0.05f, 0.05f, 0.09f, 1};
    view.root = root;
    AddText(*root, "Title", {660, 80}, {0, 430}, 50, "AdTitle")->color = kGold;
    Image* stage = AddTouchableImage(*root, "Stage", {420, 420}, {0, 140}, "UI/cell");
    stage->color = {0.2f, 0.22f, 0.34f, 1};
    // Neither the stage nor the picture takes touches; those fall to the root's image behind them.
    stage->raycastTarget = false;
    // A form's picture leaves room above it for crests and ears: drawn large and raised, the
    // creature itself fills the stage.
    view.picture = AddTouchableImage(stage->GetObject(), "Form", {600, 600}, {0, 110});
    // Around the stage's centre the picture runs from -190 to 410 in height, while the stage ends
    // at -210 and 210, so it rises 200 above the stage and stays 20 clear of its lower edge.
    view.picture->raycastTarget = false;
    view.tip = AddLabel(*root, "Tip", {620, 170}, {0, -170}, 34);
    view.countdown = AddLabel(*root, "Countdown", {500, 60}, {0, -330}, 32);
    view.countdown->color = {0.75f, 0.78f, 0.9f, 1};
    // The close button has the same centre as the countdown, so whatever drives the view has to
    // show only one of them at a time.
    view.closeButton = AddButton(*root, "Close", {280, 90}, {0, -330}, "AdClose");
    view.byline = AddLabel(*root, "Byline", {660, 40}, {0, -560}, 20);
    view.byline->color = {0.5f, 0.52f, 0.62f, 1};
    return view;
}

// Both networks are components of the same type on one host object, so a lookup by type can't tell
// them apart; keep the returned pointer. They also share the view's objects, so only one of them
// can use the promotion at a time.
HouseAdNetwork* AddNetwork(Object& host, const std::string& name, const HouseAdView& view,
                           float length) {
    auto* network = host.AddComponent<HouseAdNetwork>();
    network->name = name;
    network->view = view;
    network->lengthSeconds = length;
    return network;
}

// The falling gift's offer: the reward popup's layout with a second button.
AdPopup* AddAdPopup(Object& canvas) {
    Content& content = canvas.GetScene().GetContent();
    Object* root = MakeUIObject(canvas, "RewardedAdPopup", {kWidth, 1280});
    root->GetComponent<RectTransform>()->fillParent = true;
    // The see-through black dims the canvas behind the panel.
    root->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
    Object* panel = MakeUIObject(*root, "Panel", {620, 760});
    panel->AddComponent<Image>()->color = {0.16f, 0.17f, 0.24f, 0.97f};
    auto* popup = root->AddComponent<AdPopup>();
    popup->titleText = AddLabel(*panel, "Title", {580, 80}, {0, 310}, 44);
    Image* frame = AddTouchableImage(*panel, "IconBG", {220, 220}, {0, 130});
    popup->iconBG = frame;
    popup->icon = AddTouchableImage(frame->GetObject(), "Icon", {150, 150}, {});
    popup->icon->raycastTarget = false;
    popup->levelText = AddLabel(*panel, "Level", {580, 70}, {0, -30}, 48);
    popup->levelText->color = kGold;
    popup->infoText = AddLabel(*panel, "Info", {540, 170}, {0, -155}, 28);
    popup->okButton = AddButton(*panel, "OK", {240, 84}, {-135, -310}, "AdReady");
    // The two buttons leave a gap of 30: OK spans -255 to -15 and No spans 15 to 255.
    popup->noButton = AddButton(*panel, "No", {240, 84}, {135, -310}, "No", "UI/buttonBlue#0");
    for (int rank = 0; rank < GotchaPopup::kRanks; ++rank) {
        // The index is the rank, and the sprite name is built from the same number, so rank 0 gets
        // UI/relicFrame0; the sprite names must run on without gaps up to kRanks - 1.
        popup->holders[rank] = FindSprite(content, "UI/relicFrame" + std::to_string(rank));
    }
    // Built hidden, so adding the popup to the scene doesn't show an offer.
    root->SetActive(false);
    return popup;
}

// The ad list: one cell per offer, its button showing the ad mark or the cool-down.
Object* AddAdPage(Object& canvas, Object& tabBar, RewardedAdSheet* sheet, const AdWiring& w) {
    // The page's lower edge is set on the bar's upper edge. With a bar at y -500 and 100 high, an
    // 800 high page would get its centre at -500 + 50 + 400 = -50 and its lower edge at -450. The
    // bar must already have its final place and size, and its local position must be in the
    // canvas's coordinates, since it isn't followed later.
    const Vec2 barAt = tabBar.GetTransform().LocalPosition();
    const float barHeight = tabBar.GetComponent<RectTransform>()->size.y;
    Object* page = MakeUIObject(canvas, "AdPage", {kWidth, kPageHeight},
                                {0, barAt.y + barHeight / 2 + kPageHeight / 2});
    page->AddComponent<Image>()->color = kPageColor;
    page->AddComponent<OverlaysSiblings>();  // covers the field and its buttons while open
    AddText(*page, "Title", {660, 60}, {0, kPageHeight / 2 - 40}, 34, "ButtonAd")->color = kGold;

    // Being 96 shorter than the page and lowered by 40, the list leaves 88 free at the top for the
    // title and 8 at the bottom.
    Object* o = MakeUIObject(*page, "List", {kWidth - 20, kPageHeight - 96}, {0, -40});
    // Invisible, but it gives the list's area an image that can take touches between the rows too.
    o->AddComponent<Image>()->color = Color::Clear();
    auto* list = o->AddComponent<ScrollList>();
    list->cellHeight = kCellHeight;
    list->spacing = 8;
    list->padding = 6;
    // The wiring is captured as a copy because the list keeps this builder after the call returns;
    // the objects it points to must live as long as the list.
    list->makeCell = [sheet, w](Object& parent) {
        Object* row = MakeUIObject(parent, "AdCell", {kCellWidth, kCellHeight});
        auto* back = row->AddComponent<Image>();
        back->SetSprite("UI/cell");
        back->color = kCellColor;
        auto* p = row->AddComponent<RewardedADPanel>();
        p->db = sheet;
        p->t = w.timer;
        p->lastADShownTimes = w.lastADShownTimes;
        p->Icon = AddTouchableImage(*row, "Icon", {84, 84}, {-kCellWidth / 2 + 60, 0});
        p->Icon->raycastTarget = false;
        p->TextInfo =
            AddLabel(*row, "Info", {385, kCellHeight - 12}, {-38, 0}, 30, TextAlign::Left);
        Image* look =
            AddTouchableImage(*row, "Watch", {170, 88}, {kCellWidth / 2 - 100, 0}, "UI/button#0");
        p->But = look->GetObject().AddComponent<Button>();
        // Gift and caption share one parent so that the panel can switch them together; the timer
        // label lies over the same spot.
        Object* mark = MakeUIObject(look->GetObject(), "ADIcon", {150, 80});
        AddTouchableImage(*mark, "Gift", {48, 48}, {-44, 0}, "UI/adGift")->raycastTarget = false;
        AddText(*mark, "Text", {90, 60}, {26, 0}, 28, "AdReady")->wordWrap = false;
        p->ADIcon = mark;
        p->timerText = AddLabel(look->GetObject(), "Timer", {160, 60}, {}, 30);
        p->timerText->wordWrap = false;
        return row;
    };
    // Set after the builder and the cell sizes, which the list needs to lay out its rows. A null
    // sheet gives an empty list.
    list->SetCount(sheet ? static_cast<int>(sheet->size()) : 0);
    return page;
}

}  // namespace

AdScreen AddAdScreen(Scene& scene, const AdWiring& w) {
    Content& content = scene.GetContent();
    const Settings& settings = GameSettings();
    AdScreen screen;

    const float length = static_cast<float>(settings.Get("ad_length_seconds", 5));
    const HouseAdView view = AddHouseAdView(*w.mainCanvas);
    Object* host = scene.CreateObject("AdNetworks", w.root);
    screen.primary = AddNetwork(*host, "Pixling House Ads", view, length);
    // Only the primary gets this flag and only the fallback gets reloadAfterShow. Each has its own
    // fill setting, on by default, so either can be made to run dry separately.
    screen.primary->noFillInTestMode = true;
    screen.primary->fills = settings.Get("ad_fill_primary", true);
    screen.fallback = AddNetwork(*host, "Pixling Fallback Ads", view, length);
    screen.fallback->reloadAfterShow = true;
    screen.fallback->fills = settings.Get("ad_fill_fallback", true);

    auto* manager = w.root->AddComponent<AdManager>();
    manager->primary = screen.primary;
    manager->fallback = screen.fallback;
    manager->ids = AdIds::From(settings);
    manager->testMode = settings.Get("ad_test_mode", false);
    manager->urHolderKeeper = w.keeper;
    manager->Crystal = w.crystal;
    manager->skillDB = content.Get<SkillSheet>(SkillSheetData::kSheetPath);
    // The loader has to be known before the sheet is asked for; the check keeps it from being
    // registered again when the content already has it.
    if (!content.HasLoader<RewardedAdSheet>()) RegisterServicesSheets(content);
    auto* sheet = content.Get<RewardedAdSheet>(RewardedAdSheetData::kSheetPath);
    manager->adDB = sheet;
    manager->lastADShownTimes = w.lastADShownTimes;
    manager->t = w.timer;
    manager->mainCanvas = w.mainCanvas;
    if (w.skillRow) {
        // The button is found by its object name, built from kAdButton, so renaming the skill
        // buttons leaves SkillResetButton unset without any error.
        for (SkillButton* button : w.skillRow->GetComponentsInChildren<SkillButton>(true)) {
            if (button->GetObject().Name() ==
                "SkillButton" + std::to_string(SkillButton::kAdButton))
                manager->SkillResetButton = button;
        }
    }
    screen.manager = manager;
    // The network coming back makes both networks ready again.
    if (auto* backend = w.root->GetComponent<BackEndManager>()) {
        // The callback keeps a plain pointer to the manager; both components sit on the same root
        // object.
        backend->initAds = [manager] { manager->InitAd(); };
    }

    // Opened by its tab of the screens' menu; it covers the field like the shop's lists.
    if (w.tabBar) {
        // Without a tab bar there is no page and `screen.page` stays null, so callers must check
        // it.
        screen.page = AddAdPage(*w.mainCanvas, *w.tabBar, sheet, w);
        screen.page->SetActive(false);
    }
    screen.popup = AddAdPopup(*w.mainCanvas);
    screen.popup->mainCanvas = w.mainCanvas;
    if (w.gift) {
        w.gift->cData = w.cData;
        w.gift->RewardedAdPopup = screen.popup;
    }
    // The promotion covers the list and the popup.
    view.root->SetAsLastSibling();
    return screen;
}

}  // namespace pixling
