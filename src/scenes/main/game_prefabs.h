#pragma once
// The templates of the pixel economy and the reward popup, built in code:
// "Prefabs/GainNumber" and "Prefabs/DmgNumber" (rising numbers on the world canvas) and
// "Prefabs/RelicPopup" (the modal reward popup on the main canvas).

namespace engine {
class Content;
}

namespace pixling {

void RegisterGamePrefabs(engine::Content& content);

}  // namespace pixling
