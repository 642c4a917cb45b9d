/*
 * Keeps one process-wide list of layer names and turns a name into its position there. Define
 * swaps the whole list, so an index obtained earlier may then stand for another layer.
 */
#include "platform/video/sorting.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {
namespace {

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

}  // namespace

void SortingLayers::Define(std::vector<std::string> backToFront) {
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end()) {
        backToFront.insert(backToFront.begin(), "Default");
    }
    Layers() = std::move(backToFront);
}

int SortingLayers::Index(std::string_view name) {
    auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it != layers.end()) return int(it - layers.begin());
    Log::Debug("sorting layer '" + std::string(name) + "' was not defined; drawn in front");
    // Appending the name lets the next lookup find the same index, so the message is not repeated
    // until Define replaces the list.
    layers.emplace_back(name);
    return int(layers.size()) - 1;
}

}  // namespace engine
