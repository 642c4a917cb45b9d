#pragma once
// The leaderboard of the wave reached, drawn by the game (desktop game services have no screen
// of their own): the top 50 with the player's own line highlighted, and the player's rank
// below them when it is further down.

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class BackendClient;
class Label;
}  // namespace engine

namespace pixling {

class LeaderboardPanel : public engine::Component {
public:
    static constexpr int kTop = 50;
    static constexpr engine::Color kOwnColor{0.97f, 0.77f, 0.23f, 1};
    static constexpr engine::Color kRowColor{1, 1, 1, 1};

    engine::BackendClient* backend = nullptr;
    engine::Label* status = nullptr;   // loading, unreachable, empty, or the own rank further down
    std::vector<engine::Label*> rows;  // kTop lines

    // Shows the panel and asks the backend for the standing.
    void Open();
    void Close();
    // Fills the lines from a leaderboard answer ("entries" and "own").
    void Show(const nlohmann::json& answer);

private:
    unsigned serial = 0;
    std::shared_ptr<int> alive = std::make_shared<int>(0);

protected:
    void OnDestroy() override { alive.reset(); }
};

}  // namespace pixling
