/*
 * Keeps the layer names in one shared list, where a layer's index is its value in the draw order.
 * Unknown names are appended, so values handed out earlier stay right until SetLayers replaces the
 * list.
 */
#include "engine/render/SortingLayer.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}

}  // namespace

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    auto& names = Names();
    const std::string& wanted = name.empty() ? names.front() : name;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == wanted) return static_cast<int>(i);
    Log::Info("SortingLayer: new layer \"" + wanted + "\" above the others");
    // `wanted` cannot refer into the list here, as such a name would have been found above.
    names.push_back(wanted);
    return static_cast<int>(names.size()) - 1;
}

const std::string& SortingLayer::LayerName(int value) {
    auto& names = Names();
    // Values out of range read as the first layer.
    if (value < 0 || value >= static_cast<int>(names.size())) return names.front();
    return names[static_cast<size_t>(value)];
}

std::vector<std::string> SortingLayer::Layers() { return Names(); }

void SortingLayer::SetLayers(std::vector<std::string> names) {
    bool hasDefault = false;
    for (const auto& n : names) hasDefault = hasDefault || n == "Default";
    // {"A", "B"} becomes Default, A, B; an empty list becomes Default alone, so front() always has
    // an element.
    if (!hasDefault) names.insert(names.begin(), "Default");
    Names() = std::move(names);
}

} // namespace engine
