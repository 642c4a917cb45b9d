#pragma once
// The server's clock: real UTC time, moved by a fixed offset when the test setting asks for it
// (to play a player who comes back hours later). Everything the server dates uses it.

#include <cstdint>
#include <string>

namespace backend {

class ServerClock {
public:
    explicit ServerClock(int64_t offsetSeconds = 0) : offset_(offsetSeconds) {}

    int64_t NowSeconds() const { return NowMilliseconds() / 1000; }
    int64_t NowMilliseconds() const { return RealMilliseconds() + offset_ * 1000; }
    int64_t OffsetSeconds() const { return offset_; }

    static int64_t RealMilliseconds();

private:
    int64_t offset_;
};

// "2026-12-25T00:12:42.123Z" for milliseconds since 1970.
std::string FormatUtc(int64_t milliseconds);

}  // namespace backend
