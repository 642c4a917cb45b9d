/*
 * Writes the field objects' rows to the save store and reads them back. The sheet goes under one
 * key and the level, stamps and switch of its rows into four lists, where entry i belongs to row
 * i; on loading, the sheet is read first and the lists are laid over it. SaveObjectTimes can also
 * run alone to refresh the stamps and switches without the sheet and levels.
 */
#include "services/object_info_saves.h"

#include <algorithm>
#include <vector>

#include "economy/game_clock.h"
#include "numbers/data_sheet_json.h"
#include "numbers/object_info_sheet.h"
#include "numbers/value_assets.h"

namespace pixling {

void ObjectInfoSaves::SaveObjects(engine::SaveStore& store) {
    if (!sheet) return;
    std::vector<int32_t> level;
    for (const auto& row : sheet->dataArray) level.push_back(row->Currentlevel());
    store.Save("objectInfoSheet", *sheet);
    store.Save("objectLevel", level);
    SaveObjectTimes(store);
}

std::vector<int32_t> ObjectInfoSaves::ObjectLevels() const {
    std::vector<int32_t> level;
    if (sheet) {
        for (const auto& row : sheet->dataArray) level.push_back(row->Currentlevel());
    }
    return level;
}

void ObjectInfoSaves::SetObjectLevel(size_t row, int32_t level) {
    if (sheet && row < sheet->dataArray.size()) sheet->dataArray[row]->SetCurrentlevel(level);
}

bool ObjectInfoSaves::BringStampsToNow(int32_t now) {
    if (!sheet) return false;
    bool moved = false;
    // As with skills: a start ahead of the clock moves to now and its end with it.
    for (const auto& row : sheet->dataArray) {
        const int32_t used = row->Lastused();
        if (StampAtMostNow(used, now) == used) continue;
        moved = true;
        // Keeps the length of the run: used 1000, ended 1060 and now 900 give an end of 960. The
        // sum is done in 64 bits because it can leave the 32-bit range before the clamp.
        const int64_t end = int64_t{row->Lastended()} - used + now;
        row->SetLastused(now);
        row->SetLastended(static_cast<int32_t>(std::clamp<int64_t>(end, 0, INT32_MAX)));
    }
    return moved;
}

void ObjectInfoSaves::SaveObjectTimes(engine::SaveStore& store) {
    if (!sheet) return;
    std::vector<int32_t> lastUsed, lastEnded;
    std::vector<bool> isOn;
    for (const auto& row : sheet->dataArray) {
        lastUsed.push_back(row->Lastused());
        lastEnded.push_back(row->Lastended());
        isOn.push_back(row->Isactivated());
    }
    store.Save("objectLastUsed", lastUsed);
    store.Save("objectLastEnded", lastEnded);
    store.Save("objectIsOn", isOn);
}

bool ObjectInfoSaves::LoadObjects(const engine::SaveStore& store) {
    if (!sheet || !store.HasKey("objectInfoSheet")) return false;
    store.LoadInto("objectInfoSheet", *sheet);
    // A save with the sheet but no level list still counts as loaded; the rows keep what the sheet
    // gave them.
    if (!store.HasKey("objectLevel")) return true;
    const auto level = store.Load("objectLevel", std::vector<int32_t>{});
    const auto lastUsed = store.Load("objectLastUsed", std::vector<int32_t>{});
    const auto lastEnded = store.Load("objectLastEnded", std::vector<int32_t>{});
    const auto isOn = store.Load("objectIsOn", std::vector<bool>{});
    // The shortest list sets the limit: with 12 rows and 10 entries in each list, rows 10 and 11
    // keep the sheet's values. A missing list loads as empty, so then no row takes a level without
    // its stamps.
    const size_t common = std::min(
        {level.size(), lastUsed.size(), lastEnded.size(), isOn.size(), sheet->dataArray.size()});
    for (size_t i = 0; i < common; ++i) {
        ObjectInfoSheetData& row = *sheet->dataArray[i];
        row.SetCurrentlevel(level[i]);
        row.SetLastused(lastUsed[i]);
        row.SetLastended(lastEnded[i]);
        row.SetIsactivated(isOn[i]);
    }
    return true;
}

}  // namespace pixling
