#pragma once
// Fills the placeholders "{0}", "{1}", ... of a localised text. A placeholder
// without a value, and any other brace, is kept as it stands.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pixling {

std::string FormatText(std::string_view text, std::initializer_list<std::string_view> values);

// A moment as the machine's clock shows it, "2026-12-25 14:05", or "2026-12-25 14:05:07" with
// the seconds.
std::string LocalDateTime(int64_t unixSeconds, bool withSeconds = false);
// A moment as the player's language writes a date and time ("12/25/2026, 3:05 PM"), in the
// player's time zone (`localOffsetSeconds` east of UTC).
std::string PlayerDateTime(int64_t unixSeconds, int64_t localOffsetSeconds);

// Minutes and seconds of a number of seconds: minutes keep at least two digits and are not
// folded into hours (65 gives "01:05", 7260 gives "121:00"). A countdown that has run past its
// end shows "00:00" rather than negative digits.
std::string ClockString(int64_t time);

}  // namespace pixling
