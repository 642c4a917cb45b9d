/*
 * Reads the system's time, and the local offset in force at this moment, daylight saving included.
 */
#include "platform/core/clock.h"

#include <ctime>

namespace engine {

int64_t SystemClock::UnixSeconds() const {
    return static_cast<int64_t>(std::time(nullptr));
}

int64_t SystemClock::LocalOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Positive east of UTC: 3600 for UTC+1.
    return local.tm_gmtoff;
}

}  // namespace engine
