#pragma once
// Sorting layers by name, back to front. A scene defines its list once; a
// name nobody defined is placed in front of the defined ones.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Replaces the list; "Default" is added at the front when missing.
    static void Define(std::vector<std::string> backToFront);
    static int Index(std::string_view name);
};

}  // namespace engine
