#pragma once
// The wall clock, injected so tests and headless runs can fix the date.

#include <cstdint>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t UnixSeconds() const = 0;
    // Offset of local time from UTC in seconds at the current moment.
    virtual int64_t LocalOffsetSeconds() const = 0;
    int64_t LocalSeconds() const { return UnixSeconds() + LocalOffsetSeconds(); }
};

// The machine's real clock and time zone.
class SystemClock final : public WallClock {
public:
    int64_t UnixSeconds() const override;
    int64_t LocalOffsetSeconds() const override;
};

// A clock that stands still until moved; for tests and reproducible runs.
class FixedClock final : public WallClock {
public:
    explicit FixedClock(int64_t unixSeconds = 1767225600, int64_t offset = 0)
        : now_(unixSeconds), offset_(offset) {}
    int64_t UnixSeconds() const override { return now_; }
    int64_t LocalOffsetSeconds() const override { return offset_; }
    void Set(int64_t unixSeconds) { now_ = unixSeconds; }
    void Advance(int64_t seconds) { now_ += seconds; }
    void SetLocalOffset(int64_t offset) { offset_ = offset; }

private:
    int64_t now_;
    int64_t offset_;
};

}  // namespace engine
