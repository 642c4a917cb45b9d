#pragma once
// The game's clock: whole seconds from 1 January 2019, 00:00:00 local time, to the device's
// current local date and time. Every stored stamp is a second of this clock.

#include <cstdint>

#include "platform/core/clock.h"

namespace pixling {

// 2019-01-01 00:00:00 as seconds of a local calendar counted like Unix time.
inline constexpr int64_t kClockEpochLocalSeconds = 1546300800;

inline int32_t ClockSeconds(const engine::WallClock& clock) {
    return static_cast<int32_t>(clock.LocalSeconds() - kClockEpochLocalSeconds);
}

}  // namespace pixling
