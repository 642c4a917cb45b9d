#pragma once
// The game's clock: whole seconds from 1 January 2019, 00:00:00 local time, to the device's
// current local date and time. Every stored stamp is a second of this clock.
//
// The clock is read in 64 bits; the stamps are kept in 32 bits (their stored form), so a stamp
// saturates instead of wrapping: a device clock before 2019 reads as 0, one beyond 2087 as the
// last second a stamp holds.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/clock.h"

namespace pixling {

// 2019-01-01 00:00:00 as seconds of a local calendar counted like Unix time.
inline constexpr int64_t kClockEpochLocalSeconds = 1546300800;

// Stamps ahead of the clock by more than this come from a clock that was set back (or from an
// edited save): they are taken as now, so a rollback neither keeps skills running nor a boost on.
inline constexpr int32_t kFutureStampGraceSeconds = 120;

inline int64_t ClockSeconds64(const engine::WallClock& clock) {
    return clock.LocalSeconds() - kClockEpochLocalSeconds;
}

inline int32_t ClockSeconds(const engine::WallClock& clock) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(ClockSeconds64(clock), 0, std::numeric_limits<int32_t>::max()));
}

// A stored stamp as the game may count from it: one ahead of `now` beyond the grace is now.
inline int32_t StampAtMostNow(int32_t stamp, int32_t now) {
    return int64_t{stamp} > int64_t{now} + kFutureStampGraceSeconds ? now : stamp;
}

}  // namespace pixling
