#include "economy/character_data.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace pixling {

void CharacterData::SetId(int32_t v) {
    id = v;
    visualId = visualFlag + v % 4;
    if (std::find(VisualCollected.begin(), VisualCollected.end(), visualId) ==
        VisualCollected.end()) {
        VisualCollected.push_back(visualId);
    }
    if (Connected && onIdChanged) onIdChanged();
}

void CharacterData::SetExpLevel(int32_t v) {
    expLevel = v;
    if (Connected && onExpLevelChanged) onExpLevelChanged(v);
}

void to_json(nlohmann::json& json, const CharacterData& data) {
    json = {{"id", data.id},
            {"visualId", data.visualId},
            {"pallette", data.pallette},
            {"expLevel", data.expLevel},
            {"visualFlag", data.visualFlag}};
}

void from_json(const nlohmann::json& json, CharacterData& data) {
    data.id = json.at("id").get<int32_t>();
    data.visualId = json.at("visualId").get<int32_t>();
    data.pallette = json.at("pallette").get<int32_t>();
    data.expLevel = json.at("expLevel").get<int32_t>();
    data.visualFlag = json.at("visualFlag").get<int32_t>();
}

}  // namespace pixling
