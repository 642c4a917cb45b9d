#pragma once
// Reaching the shop and the field objects of the real main scene as a player does: the tabs,
// the cells of the lists, the currencies and the save store behind them.

#include <string>
#include <vector>

#include "battle/object_controller.h"
#include "numbers/object_info_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/store/save_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_list.h"
#include "progression/upgradable_panels.h"
#include "scenes/game_scene.h"
#include "services/save_manager.h"

namespace pixling::testing {

// The screen point of a screen element's centre (elements are placed unscaled).
inline engine::Vec2 ScreenPointOf(const engine::Object& element) {
    engine::Vec2 p{360, 640};
    for (const engine::Object* o = &element; o && !o->GetComponent<engine::Canvas>();
         o = o->Parent()) {
        p = p + o->GetTransform().LocalPosition();
    }
    return p;
}

// The object of that name, active or not.
inline engine::Object* FindAny(const engine::Object& from, const std::string& name) {
    if (from.Name() == name) return const_cast<engine::Object*>(&from);
    for (engine::Object* child : from.Children()) {
        if (engine::Object* found = FindAny(*child, name)) return found;
    }
    return nullptr;
}
inline engine::Object* FindAny(engine::Scene& scene, const std::string& name) {
    for (engine::Object* root : scene.Roots()) {
        if (engine::Object* found = FindAny(*root, name)) return found;
    }
    return nullptr;
}

inline BigIntegerVariable& Pixels() {
    return *SaveManager::instance->pixel;
}
inline BigIntegerVariable& Coins() {
    return *SaveManager::instance->whitePixel;
}
inline BigIntegerVariable& Crystals() {
    return *SaveManager::instance->crystal;
}
inline engine::SaveStore& Store() {
    return *SaveManager::instance->store;
}

// Opens a list with one tap on its tab: "Power", "Growth", "Skill", "Pet" or "Relic".
inline engine::Object* OpenList(GameScene& game, const std::string& list) {
    engine::Object* tab = FindAny(game.Scene(), std::string("TabButton") + list);
    if (!tab) return nullptr;
    game.Tap(ScreenPointOf(*tab));
    game.Frames(1);
    return FindAny(game.Scene(), list + "Page");
}

// The visible cell of a kind bound to list row `row`, scrolled into view when needed.
template <class Panel>
Panel* CellOf(engine::Object& page, int row) {
    auto* list = page.GetComponentInChildren<engine::ScrollList>();
    if (!list) return nullptr;
    auto find = [&]() -> Panel* {
        for (engine::Object* cell : list->Cells()) {
            if (list->IndexOf(cell) == row) return cell->GetComponent<Panel>();
        }
        return nullptr;
    };
    if (Panel* panel = find()) return panel;
    list->ScrollTo(row);
    return find();
}

inline void TapButton(GameScene& game, UpgradablePanel& panel) {
    game.Tap(ScreenPointOf(panel.UpgradeButton->GetObject()));
}

// Shows field object `id` at level 1, as a purchase or a pet reward does.
inline ObjectController* Own(GameScene& game, ObjectInfoSheet& info, int id) {
    info[static_cast<size_t>(id)].SetCurrentlevel(1);
    ObjectManager::instance->Levelled(id);
    game.Frames(1);
    return ObjectManager::instance->Controller(id);
}

}  // namespace pixling::testing
