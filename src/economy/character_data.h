#pragma once
// The character's identity: the evolution row it is at, the look it shows, the theme colours and
// the displayed level. One asset per game, shared by everything that reads the character.
//
// Stored form (key "characterData"): {"id", "visualId", "pallette", "expLevel", "visualFlag"};
// the other fields live only while the game runs.

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "numbers/value_assets.h"
#include "platform/core/math.h"

namespace pixling {

class ConnectedCharacter;

class CharacterData {
public:
    static constexpr int kStagesPerTheme = 4;

    IntegerList* VisualCollected = nullptr;   // looks unlocked so far (the collection)
    ConnectedCharacter* Connected = nullptr;  // the character on the field, when there is one
    float magneticPowerScale = 1;             // magnet pull on non-battle particles, units/s
    std::vector<engine::Color> pallette;      // one theme colour per theme
    int32_t visualFlag = 0;                   // first look of the current theme

    int32_t Id() const { return id; }
    // Moves to evolution row `value`: the look follows within the current theme and is collected,
    // and the character's attack base follows the row.
    void SetId(int32_t value);
    int32_t VisualId() const { return visualId; }
    void SetVisualId(int32_t value) { visualId = value; }
    int32_t Theme() const { return visualId / kStagesPerTheme; }
    int32_t Stage() const { return visualId % kStagesPerTheme; }

    float level() const { return (id % kStagesPerTheme) * 0.2f; }
    float visualLevel() const { return (visualId % kStagesPerTheme) * 0.2f; }
    // The colour of the current theme; white when the palette has none for it.
    engine::Color CurrentTheme() const;

    int32_t ExpLevel() const { return expLevel; }
    // Sets the level and writes "Lv." and the number into the character's level label.
    void SetExpLevel(int32_t value);

private:
    friend void to_json(nlohmann::json& json, const CharacterData& data);
    friend void from_json(const nlohmann::json& json, CharacterData& data);

    int32_t id = 0;
    int32_t visualId = 0;
    int32_t expLevel = 0;
};

// Colours are stored as {"r", "g", "b", "a"} in 0..1. The reader checks the whole record first
// and throws FormatError naming the field; nothing is changed then.
void to_json(nlohmann::json& json, const CharacterData& data);
void from_json(const nlohmann::json& json, CharacterData& data);

}  // namespace pixling
