#pragma once
// Coins collected in the field fly in a short arc up to their counter in the top bar, which
// bumps as each arrives. Only a show: the amount is credited when the coins are collected.

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Image;
}  // namespace engine

namespace pixling {

class CounterBump;

class CoinFlight : public engine::Component {
public:
    static constexpr int kPool = 10;          // at most this many coins in the air
    static constexpr int kPerCollection = 3;  // a big pile shows as a few coins, not hundreds
    static constexpr float kSeconds = 0.55f;
    static constexpr float kStagger = 0.06f;  // the coins of one collection leave one by one
    static constexpr float kSize = 30;        // screen pixels
    static constexpr float kArcLift = 160;    // how far the arc bows out, screen pixels

    engine::Image* icon = nullptr;  // the counter's icon: the target and the picture shown
    CounterBump* bump = nullptr;    // bumped at each arrival

    // Built once; the coins wait hidden until launched.
    void BuildPool();
    // Sends up to kPerCollection coins from `screenFrom` (screen pixels) toward the counter;
    // coins beyond the pool's free ones are not shown.
    void Launch(engine::Vec2 screenFrom, int count);
    int Flying() const;

protected:
    void OnFrame() override;

private:
    struct Coin {
        engine::Image* image = nullptr;
        engine::Vec2 from{};
        engine::Vec2 bend{};  // the control point of the arc
        float age = 0;        // negative while it waits for its turn
        bool flying = false;
    };
    void Place(Coin& coin, float t) const;

    std::array<Coin, kPool> coins_{};
};

}  // namespace pixling
