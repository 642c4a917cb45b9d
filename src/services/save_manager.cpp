#include "services/save_manager.h"

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/value_assets.h"
#include "platform/store/save_store.h"

namespace pixling {

SaveManager* SaveManager::instance = nullptr;

void SaveManager::OnCreate() {
    instance = this;
}

void SaveManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SaveManager::SaveCharacter() {
    if (!store) return;
    engine::SaveStore::Batch batch(*store);
    if (characterData) store->Save("characterData", *characterData);
    if (evolSheet) {
        std::vector<bool> opened;
        for (const auto& row : evolSheet->dataArray) opened.push_back(row->Isrewarded());
        store->Save("opened", opened);
    }
    if (collected) store->Save("collected", *collected);
    batch.Commit();
}

void SaveManager::SaveRelics() {
    if (!store || !relicSheet) return;
    std::vector<int32_t> levels;
    for (const auto& row : relicSheet->dataArray) levels.push_back(row->Level());
    store->Save("relicSheet", levels);
}

void SaveManager::SaveResources() {
    if (!store) return;
    engine::SaveStore::Batch batch(*store);
    if (pixel) store->Save("pixel", *pixel);
    if (whitePixel) store->Save("whitePixel", *whitePixel);
    if (crystal) store->Save("crystal", *crystal);
    batch.Commit();
}

void SaveManager::SaveTime() {
    if (store && timer) store->Save("lastExit", timer->CurrentTime());
}

void SaveManager::SaveOnExit() {
    SaveResources();
    SaveTime();
    if (characterData && store) store->Save("characterData", *characterData);
}

void SaveManager::LoadCharacter() {
    if (!store) return;
    if (characterData) store->LoadInto("characterData", *characterData);
    if (evolSheet && store->HasKey("opened")) {
        const auto opened = store->Load("opened", std::vector<bool>{});
        for (size_t i = 0; i < opened.size() && i < evolSheet->dataArray.size(); ++i) {
            evolSheet->dataArray[i]->SetIsrewarded(opened[i]);
        }
    }
    if (collected) store->LoadInto("collected", *collected);
}

void SaveManager::LoadRelics() {
    if (!store || !relicSheet || !store->HasKey("relicSheet")) return;
    const auto levels = store->Load("relicSheet", std::vector<int32_t>{});
    for (size_t i = 0; i < levels.size() && i < relicSheet->dataArray.size(); ++i) {
        relicSheet->dataArray[i]->SetLevel(levels[i]);
        relicSheet->dataArray[i]->ResetModifiers();
    }
}

void SaveManager::LoadResources() {
    if (!store) return;
    for (auto [key, asset] : {std::pair{"pixel", pixel}, std::pair{"whitePixel", whitePixel},
                              std::pair{"crystal", crystal}}) {
        if (!asset) continue;
        BigIntegerVariable loaded;
        if (store->LoadInto(key, loaded)) asset->SetValue(loaded.Value());
    }
}

}  // namespace pixling
