#pragma once
// The leaderboard screen of the main scene and the button that opens it.

namespace engine {
class Object;
}

namespace pixling {

class LeaderboardPanel;

// Call after the backend is added; the panel starts hidden.
LeaderboardPanel* AddLeaderboardScreen(engine::Object& canvas);

}  // namespace pixling
