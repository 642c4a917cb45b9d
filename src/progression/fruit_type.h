#pragma once
// The three kinds of fruit: double speed for a while, a treasure box (an unidentified relic)
// and crystals. Stored by these values.

#include <cstdint>

namespace pixling {

enum class FruitType : int32_t { haste = 0, relic = 1, crystal = 2 };

}  // namespace pixling
