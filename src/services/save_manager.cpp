#include "services/save_manager.h"

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "numbers/ability_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/store/save_store.h"

namespace pixling {

SaveManager* SaveManager::instance = nullptr;

void SaveManager::OnCreate() {
    instance = this;
}

void SaveManager::OnEnable() {
    // The purchases are restored before any other part runs its first frame.
    LoadAbilities();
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

void SaveManager::SaveOnExit() {
    SaveResources();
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

void SaveManager::SaveRealAbilities() {
    if (!store || !abilitySheet) return;
    std::vector<int32_t> levels;
    for (const auto& row : abilitySheet->dataArray) levels.push_back(row->Level());
    store->Save("abilitySheet", levels);
}

void SaveManager::SaveSkills() {
    if (!store || !skillSheet) return;
    std::vector<int32_t> level, lastUsed, lastEnded;
    std::vector<bool> isOn;
    for (const auto& row : skillSheet->dataArray) {
        level.push_back(row->Level());
        lastUsed.push_back(row->Lastused());
        lastEnded.push_back(row->Lastended());
        isOn.push_back(row->Ison());
    }
    engine::SaveStore::Batch batch(*store);
    store->Save("skillLevel", level);
    store->Save("skillLastUsed", lastUsed);
    store->Save("skillLastEnded", lastEnded);
    store->Save("skillIsOn", isOn);
    batch.Commit();
}

void SaveManager::SaveObjects() {
    if (saveObjects) saveObjects();
}

void SaveManager::LoadAbilities() {
    if (!store) return;
    // A stored list longer than its sheet (older content) restores the rows both have.
    if (abilitySheet && store->HasKey("abilitySheet")) {
        const auto levels = store->Load("abilitySheet", std::vector<int32_t>{});
        for (size_t i = 0; i < levels.size() && i < abilitySheet->size(); ++i) {
            AbilitySheetData& row = (*abilitySheet)[i];
            row.SetLevel(levels[i]);
            if (levels[i] > 0) row.ResetMod();
        }
    }
    if (skillSheet && store->HasKey("skillLevel")) {
        const auto level = store->Load("skillLevel", std::vector<int32_t>{});
        const auto lastUsed = store->Load("skillLastUsed", std::vector<int32_t>{});
        const auto lastEnded = store->Load("skillLastEnded", std::vector<int32_t>{});
        const auto isOn = store->Load("skillIsOn", std::vector<bool>{});
        for (size_t i = 0; i < level.size() && i < skillSheet->size(); ++i) {
            SkillSheetData& row = (*skillSheet)[i];
            row.SetLevel(level[i]);
            if (i < lastUsed.size()) row.SetLastused(lastUsed[i]);
            if (i < lastEnded.size()) row.SetLastended(lastEnded[i]);
            if (i < isOn.size()) row.SetIson(isOn[i]);
        }
    }
    if (loadObjects) loadObjects();
}

}  // namespace pixling
