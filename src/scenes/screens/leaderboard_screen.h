#pragma once
// The leaderboard screen of the main scene, and the settings page's row of cloud buttons.

namespace engine {
class Object;
}

namespace pixling {

class LeaderboardPanel;

// Call after the backend is added; the panel starts hidden.
LeaderboardPanel* AddLeaderboardScreen(engine::Object& canvas);

// The settings page's cloud row at height `y`: cloud save, cloud load, undo of the last load
// (each through its prompt) and the leaderboard.
void AddCloudButtons(engine::Object& page, float y);

}  // namespace pixling
