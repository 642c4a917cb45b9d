/*
 * Keeps the character's form, look, level and colours, and converts them to and from JSON. The
 * setters store a value and then pass the change on to the collected looks and the connected
 * object, where these are set. Loading goes round the setters: from_json validates the whole
 * record and fills the fields directly, so none of those effects take place.
 */
#include "economy/character_data.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/economy_seams.h"
#include "numbers/errors.h"
#include "presentation/text_manager.h"

namespace pixling {

void CharacterData::SetId(int32_t value) {
    id = value;
    // The remainder is taken before the sum, so the look stays within the theme that starts at
    // visualFlag. If a theme had 4 stages, a flag of 8 and a value of 6 would give 8 + 2 = 10.
    visualId = visualFlag + value % kStagesPerTheme;
    if (VisualCollected) {
        std::vector<int32_t>& list = VisualCollected->list;
        // Each look is recorded once, however often it is taken.
        if (std::find(list.begin(), list.end(), visualId) == list.end()) list.push_back(visualId);
    }
    // Comes last, so that id and visualId already hold their new values during the reload.
    if (Connected) Connected->ReloadAttackBase();
}

engine::Color CharacterData::CurrentTheme() const {
    const int32_t theme = Theme();
    // A theme without a colour in the list, or an empty list, gives white instead of an index out
    // of range.
    if (theme < 0 || theme >= static_cast<int32_t>(pallette.size())) return engine::Color::White();
    return pallette[theme];
}

void CharacterData::SetExpLevel(int32_t value) {
    expLevel = value;
    if (Connected) Connected->SetLevelText(LevelText(value));
}

namespace {

int32_t ReadInt(const nlohmann::json& json, const char* field) {
    // Indexing a const JSON object with an absent key is undefined, so presence is tested first.
    if (!json.contains(field))
        throw FormatError(std::string("characterData: missing \"") + field + "\"");
    const nlohmann::json& v = json[field];
    // The value is read as 64 bits to make the range test possible: 3000000000 is refused here,
    // whereas a direct 32-bit read would change it silently.
    if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) {
        throw FormatError(std::string("characterData.") + field + ": expected a 32-bit integer");
    }
    return v.get<int32_t>();
}

engine::Color ReadColor(const nlohmann::json& json, size_t index) {
    const std::string where = "characterData.pallette[" + std::to_string(index) + "]";
    if (!json.is_object()) throw FormatError(where + ": expected a colour record");
    engine::Color c;
    // Runs parallel to names, so both arrays must keep the same order.
    float* channels[] = {&c.r, &c.g, &c.b, &c.a};
    const char* names[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        if (!json.contains(names[i]) || !json[names[i]].is_number()) {
            throw FormatError(where + "." + names[i] + ": expected a number");
        }
        *channels[i] = json[names[i]].get<float>();
    }
    return c;
}

}  // namespace

void to_json(nlohmann::json& json, const CharacterData& data) {
    // Created as an array so that an empty palette is written as [] and not as null, which
    // from_json would refuse.
    nlohmann::json colours = nlohmann::json::array();
    for (const engine::Color& c : data.pallette) {
        colours.push_back({{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
    }
    json = {{"id", data.id},
            {"visualId", data.visualId},
            {"pallette", colours},
            {"expLevel", data.expLevel},
            {"visualFlag", data.visualFlag}};
}

void from_json(const nlohmann::json& json, CharacterData& data) {
    if (!json.is_object()) throw FormatError("characterData: expected a record");
    const int32_t id = ReadInt(json, "id");
    const int32_t visualId = ReadInt(json, "visualId");
    const int32_t expLevel = ReadInt(json, "expLevel");
    const int32_t visualFlag = ReadInt(json, "visualFlag");
    if (!json.contains("pallette") || !json["pallette"].is_array()) {
        throw FormatError("characterData.pallette: expected a list of colours");
    }
    std::vector<engine::Color> pallette;
    for (size_t i = 0; i < json["pallette"].size(); ++i) {
        pallette.push_back(ReadColor(json["pallette"][i], i));
    }
    // Assignment starts only after every field has been read, so a FormatError leaves data as it
    // was.
    data.id = id;
    data.visualId = visualId;
    data.expLevel = expLevel;
    data.visualFlag = visualFlag;
    data.pallette = std::move(pallette);
}

}  // namespace pixling
