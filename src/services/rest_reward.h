#pragma once
// The reward for time away: whole hours between the last exit and the server's time, at most
// 24, each worth the current evolution row's need / 100 pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/big_integer.h"

namespace pixling {

struct RestReward {
    int32_t hours = 0;
    BigInteger reward;
    int32_t rank = 0;        // of the popup frame: hours / 7
    int32_t iconSuffix = 0;  // "Icon/exchange" + hours / 9
};

inline constexpr int32_t kRestRewardMaxHours = 24;

// Nothing below one hour away (a server clock behind the last exit included) and nothing for
// a character at evolution row 0. `need` is the row's need in decimal digits; a bad text throws
// as BigInteger's reader does.
std::optional<RestReward> ComputeRestReward(int64_t serverClockSeconds, int64_t lastExit,
                                            int32_t characterId, const std::string& need);

// "2026-12-25T00:12:42.123Z" (fraction optional, "Z" or "+00:00") as seconds since 1970 UTC;
// nothing when the text is not such a time.
std::optional<int64_t> ParseUtcTime(std::string_view text);

}  // namespace pixling
