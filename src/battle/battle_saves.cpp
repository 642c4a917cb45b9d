/*
 * Writes wave progress, field objects and currencies to the save store and reads the field objects
 * back. Each save groups its keys in one batch and commits it last, and values whose pointer is
 * not set are left out. Currencies go through the save manager when one exists.
 */
#include "battle/battle_saves.h"

#include <algorithm>
#include <vector>

#include "battle/object_info_sheet.h"
#include "numbers/value_assets.h"
#include "services/save_manager.h"

namespace pixling {

BattleSaves* BattleSaves::instance = nullptr;

// Clears the shared pointer only while it still names this object, so destroying an older instance
// leaves a newer one in place.
BattleSaves::~BattleSaves() {
    if (instance == this) instance = nullptr;
}

void BattleSaves::SaveEnem() {
    if (!store) return;
    engine::SaveStore::Batch batch(*store);
    if (currentWave) store->Save("currentWave", *currentWave);
    if (bossLevel) store->Save("bossLevel", *bossLevel);
    batch.Commit();
}

void BattleSaves::SaveObjects() {
    if (!store || !objectInfoSheet) return;
    // A row's place in these lists is its place in the sheet, and LoadObjects matches them by that
    // index.
    std::vector<int32_t> level, lastUsed, lastEnded;
    std::vector<bool> isOn;
    for (const auto& row : objectInfoSheet->dataArray) {
        level.push_back(row->Currentlevel());
        lastUsed.push_back(row->Lastused());
        lastEnded.push_back(row->Lastended());
        isOn.push_back(row->Isactivated());
    }
    engine::SaveStore::Batch batch(*store);
    store->Save("objectInfoSheet", *objectInfoSheet);
    store->Save("objectLevel", level);
    store->Save("objectLastUsed", lastUsed);
    store->Save("objectLastEnded", lastEnded);
    store->Save("objectIsOn", isOn);
    batch.Commit();
}

bool BattleSaves::LoadObjects() {
    if (!store || !objectInfoSheet || !store->HasKey("objectInfoSheet")) return false;
    store->LoadInto("objectInfoSheet", *objectInfoSheet);
    // With the sheet stored but no lists, the rows stay as the sheet load left them, and that
    // still counts as loaded.
    if (!store->HasKey("objectLevel")) return true;
    const auto level = store->Load("objectLevel", std::vector<int32_t>{});
    const auto lastUsed = store->Load("objectLastUsed", std::vector<int32_t>{});
    const auto lastEnded = store->Load("objectLastEnded", std::vector<int32_t>{});
    const auto isOn = store->Load("objectIsOn", std::vector<bool>{});
    // A stored list longer than the sheet (older content) restores the rows both have.
    for (size_t i = 0; i < level.size() && i < objectInfoSheet->size(); ++i) {
        ObjectInfoSheetData& row = (*objectInfoSheet)[i];
        // The lists are applied after the sheet, so their values win. A stored level of -2 becomes
        // 0, and a row beyond the end of a shorter list keeps its sheet value.
        row.SetCurrentlevel(std::clamp(level[i], 0, ObjectInfoSheetData::kMaxLevel));
        if (i < lastUsed.size()) row.SetLastused(lastUsed[i]);
        if (i < lastEnded.size()) row.SetLastended(lastEnded[i]);
        if (i < isOn.size()) row.SetIsactivated(isOn[i]);
    }
    return true;
}

void BattleSaves::SaveResources() {
    if (SaveManager::instance) {
        SaveManager::instance->SaveResources();
        return;
    }
    if (!store) return;
    engine::SaveStore::Batch batch(*store);
    if (pixel) store->Save("pixel", *pixel);
    if (whitePixel) store->Save("whitePixel", *whitePixel);
    if (crystal) store->Save("crystal", *crystal);
    batch.Commit();
}

}  // namespace pixling
