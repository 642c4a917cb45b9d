/*
 * Moves a fixed pool of coin images along curves from a point on the screen to the counter's icon.
 * Launch only fills in the start, bend and age of free coins. OnFrame then ages them, shows each
 * once its age reaches zero, and frees it at the end of the flight. BuildPool must run first,
 * since Launch skips coins without an image.
 */
#include "scenes/main/coin_flight.h"

#include <algorithm>
#include <string>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/main/feel_effects.h"

namespace pixling {

void CoinFlight::BuildPool() {
    for (size_t i = 0; i < coins_.size(); ++i) {
        engine::Object* o =
            engine::MakeUIObject(GetObject(), "FlyingCoin" + std::to_string(i), {kSize, kSize});
        auto* image = o->AddComponent<engine::Image>();
        image->raycastTarget = false;
        o->SetActive(false);
        coins_[i].image = image;
    }
}

// Includes launched coins that are still hidden and waiting for their turn.
int CoinFlight::Flying() const {
    return static_cast<int>(
        std::count_if(coins_.begin(), coins_.end(), [](const Coin& c) { return c.flying; }));
}

void CoinFlight::Launch(engine::Vec2 screenFrom, int count) {
    if (!icon || count <= 0) return;
    const engine::Vec2 to = icon->GetTransform().Position();
    int sent = 0;
    for (Coin& coin : coins_) {
        if (sent >= std::min(count, kPerCollection)) break;
        if (coin.flying || !coin.image) continue;
        // Each coin bows out to its own side, so a handful reads as a spray, not a line.
        const float side = (sent % 2 == 0 ? 1.0f : -1.0f) * (1 + 0.4f * static_cast<float>(sent));
        // For sent = 0, 1, 2 the side is 1, -1.4, 1.8, so the starts shift by 12, -16.8, 21.6
        // pixels and the bends by 80, -112, 144.
        const engine::Vec2 mid = (screenFrom + to) * 0.5f;
        coin.from = screenFrom + engine::Vec2{side * 12, 0};
        coin.bend = mid + engine::Vec2{side * kArcLift * 0.5f, kArcLift * 0.3f};
        // The third coin starts at -0.12 and so leaves 0.12 seconds after the first.
        coin.age = -kStagger * static_cast<float>(sent);
        coin.flying = true;
        coin.image->SetSprite(icon->GetSprite());
        coin.image->GetObject().SetActive(false);  // shown once its turn comes
        ++sent;
    }
}

void CoinFlight::Place(Coin& coin, float t) const {
    // Quick off the mark and slowing into the counter.
    const float e = 1 - (1 - t) * (1 - t);
    // Read again on each call, so a coin still lands on the icon if that moves during the flight.
    const engine::Vec2 to = icon->GetTransform().Position();
    const float u = 1 - e;
    // A quadratic curve whose weights add up to 1: at t = 0.5, e is 0.75, the weights are 0.0625,
    // 0.375 and 0.5625, and the scale is about 0.89.
    const engine::Vec2 at = coin.from * (u * u) + coin.bend * (2 * u * e) + to * (e * e);
    engine::Transform& transform = coin.image->GetTransform();
    transform.SetPosition(at);
    const float scale = 1.15f - 0.35f * e;
    transform.SetLocalScale({scale, scale});
}

void CoinFlight::OnFrame() {
    if (!icon) return;
    // Real time: slow motion while aiming must not hold the coins in the air.
    const float dt = GetTime().unscaledDeltaTime;
    for (Coin& coin : coins_) {
        if (!coin.flying) continue;
        coin.age += dt;
        if (coin.age < 0) continue;
        engine::Object& shown = coin.image->GetObject();
        if (coin.age >= kSeconds) {
            coin.flying = false;
            shown.SetActive(false);
            if (bump) bump->Bump();
            continue;
        }
        if (!shown.ActiveSelf()) shown.SetActive(true);
        Place(coin, coin.age / kSeconds);
    }
}

}  // namespace pixling
