#pragma once
// The present enemy: it pays no coins but drops a fruit where it breaks. Relic fruits come only
// from wave index 40 on; below that a relic draw becomes a crystal fruit.

#include <string>

#include "battle/enemy_controller.h"
#include "progression/fruit_type.h"

namespace pixling {

class EnemyFruitController : public EnemyController {
public:
    static constexpr int kFirstRelicWave = 40;

    // Template of the dropped fruit (a FruitFakeController); empty: nothing drops.
    std::string fruit;
    FruitType fruitKey = FruitType::haste;

    void ResetInfo(const BigInteger& HPnum) override;
    void Die() override;
    void ChangeShape() override;

    // The fruit a present drops at wave index `wave` when it drew `drawn`.
    static FruitType DroppedAt(int wave, FruitType drawn);
};

}  // namespace pixling
