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

}  // namespace pixling
