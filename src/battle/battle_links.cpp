#include "battle/battle_links.h"

#include "numbers/value_assets.h"

namespace pixling {

void BattleHooks::Count(IntegerVariable* counter) const {
    if (!counter) return;
    if (updateParam) {
        updateParam(*counter);
    } else {
        counter->value += 1;
    }
}

}  // namespace pixling
