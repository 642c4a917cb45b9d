/*
 * Reads the system clock in milliseconds since 1970 and writes such values as UTC text.
 */
#include "server/core/server_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace backend {

int64_t ServerClock::RealMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string FormatUtc(int64_t milliseconds) {
    // Splits off whole seconds for the calendar fields; the remainder is printed as three digits,
    // so 1500 gives second 1 and ".500".
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(milliseconds % 1000));
    return text;
}

}  // namespace backend
