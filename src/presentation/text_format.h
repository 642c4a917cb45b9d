#pragma once
// Fills the placeholders "{0}", "{1}", ... of a localised text. A placeholder
// without a value, and any other brace, is kept as it stands.

#include <initializer_list>
#include <string>
#include <string_view>

namespace pixling {

std::string FormatText(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace pixling
