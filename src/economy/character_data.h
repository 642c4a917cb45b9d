#pragma once
// The character's identity and evolution stage, shared by everything that
// shows or changes the creature. The character on the field registers itself in
// Connected.

#include <cstdint>
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pixling {

class CharacterController;

class CharacterData {
public:
    CharacterController* Connected = nullptr;
    // Set by the connected character: reload its attack base, show a level.
    std::function<void()> onIdChanged;
    std::function<void(int32_t)> onExpLevelChanged;
    int32_t id = 0;                // evolution index: the Evol row the character is at
    int32_t visualId = 0;          // appearance: line visualId / 4, stage visualId mod 4
    int32_t visualFlag = 0;        // first visual id of the current line
    int32_t expLevel = 0;          // displayed level number
    int32_t pallette = 0;          // theme colours
    float magneticPowerScale = 1;  // pull speed of the magnet on pixel particles
    std::vector<int32_t> VisualCollected;

    int32_t Id() const { return id; }
    // Moves to evolution index v: the appearance follows, is recorded as
    // collected, and the connected character reloads its attack base.
    void SetId(int32_t v);
    int32_t ExpLevel() const { return expLevel; }
    // Also writes "Lv." and the number into the connected character's label.
    void SetExpLevel(int32_t v);
};

// Stored form: "id", "visualId", "pallette", "expLevel", "visualFlag".
void to_json(nlohmann::json& json, const CharacterData& data);
void from_json(const nlohmann::json& json, CharacterData& data);

}  // namespace pixling
