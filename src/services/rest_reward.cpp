/*
 * Two independent calculations without shared state: one turns a span between two clock values in
 * seconds into a reward, the other turns a UTC time text into such a clock value. Both return
 * nothing instead of a partial result when there is none to give.
 */
#include "services/rest_reward.h"

#include <algorithm>
#include <cctype>

namespace pixling {
namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and doe 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

bool Digits(std::string_view text, size_t at, size_t count, int64_t& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<RestReward> ComputeRestReward(int64_t serverClockSeconds, int64_t lastExit,
                                            int32_t characterId, const std::string& need) {
    // Part hours are dropped: 7199 seconds count as 1 hour.
    const int64_t hours =
        std::clamp<int64_t>((serverClockSeconds - lastExit) / 3600, 0, kRestRewardMaxHours);
    if (hours < 1 || characterId == 0) return std::nullopt;
    RestReward r;
    r.hours = static_cast<int32_t>(hours);
    // Divided before multiplying, so the remainder is lost per hour: a need of 250 over 3 hours
    // gives 6, not 7.
    r.reward = BigInteger(r.hours) * (BigInteger(need) / BigInteger(100));
    r.rank = r.hours / 7;
    r.iconSuffix = r.hours / 9;
    return r;
}

std::optional<int64_t> ParseUtcTime(std::string_view t) {
    int64_t year, month, day, hour, minute, second;
    // The length test comes before the first direct index, so a short text is rejected without
    // reading past its end.
    if (!Digits(t, 0, 4, year) || t.size() < 19 || t[4] != '-' || !Digits(t, 5, 2, month) ||
        t[7] != '-' || !Digits(t, 8, 2, day) || (t[10] != 'T' && t[10] != ' ') ||
        !Digits(t, 11, 2, hour) || t[13] != ':' || !Digits(t, 14, 2, minute) || t[16] != ':' ||
        !Digits(t, 17, 2, second)) {
        return std::nullopt;
    }
    size_t at = 19;
    if (at < t.size() && t[at] == '.') {
        ++at;
        const size_t start = at;
        while (at < t.size() && std::isdigit(static_cast<unsigned char>(t[at]))) ++at;
        if (at == start) return std::nullopt;
    }
    const std::string_view zone = t.substr(at);
    if (zone != "Z" && zone != "+00:00") return std::nullopt;
    // Second 60 admits a leap second, which counts as the first second of the next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

}  // namespace pixling
