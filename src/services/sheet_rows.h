#pragma once
// Positional lists of a sheet's rows, as the save and its cloud copy keep them.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace pixling {

// One entry per row, in row order.
template <class Sheet, class Read>
auto RowValues(const Sheet& sheet, Read read) {
    using Value = decltype(read(*sheet.dataArray.front()));
    std::vector<Value> out;
    out.reserve(sheet.dataArray.size());
    for (const auto& row : sheet.dataArray) out.push_back(read(*row));
    return out;
}

// A stored positional list applied to its sheet: the common prefix, so a content update that
// adds or removes rows neither reads past the list nor writes past the sheet.
template <class Sheet, class Value, class Apply>
void ApplyPrefix(Sheet& sheet, const std::vector<Value>& stored, Apply apply) {
    const size_t common = std::min(stored.size(), sheet.dataArray.size());
    for (size_t i = 0; i < common; ++i) apply(*sheet.dataArray[i], stored[i]);
}

}  // namespace pixling
