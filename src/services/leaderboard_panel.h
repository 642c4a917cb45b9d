#pragma once
// The leaderboard of the wave reached, drawn by the game (desktop game services have no screen
// of their own): the top 50 in a scrolling list of finger-sized rows, the player's own line
// highlighted, and the player's rank below them when it is further down. Waves are counted from
// 1 as the game screen shows them (the stored score is the wave index).

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class BackendClient;
class Label;
class ScrollList;
}  // namespace engine

namespace pixling {

class LeaderboardPanel : public engine::Component {
public:
    static constexpr int kTop = 50;
    static constexpr engine::Color kOwnColor{0.97f, 0.77f, 0.23f, 1};
    static constexpr engine::Color kRowColor{1, 1, 1, 1};

    struct Line {
        std::string text;
        engine::Color color = kRowColor;
    };

    engine::BackendClient* backend = nullptr;
    engine::Label* status = nullptr;  // loading, unreachable, empty, or the own rank further down
    engine::ScrollList* list = nullptr;  // binds its cells to Lines()

    // The lines of the last answer, at most kTop.
    const std::vector<Line>& Lines() const { return lines; }

    // Shows the panel and asks the backend for the standing.
    void Open();
    void Close();
    // Fills the lines from a leaderboard answer ("entries" and "own").
    void Show(const nlohmann::json& answer);

private:
    void SetLines(std::vector<Line> shown);

    std::vector<Line> lines;
    unsigned serial = 0;
    std::shared_ptr<int> alive = std::make_shared<int>(0);

protected:
    void OnDestroy() override { alive.reset(); }
};

}  // namespace pixling
