#pragma once
#include <string>
#include <vector>

namespace engine {

// The project's sorting layers, drawn in list order ("Default" first). A layer named for the first
// time by a canvas or renderer is added at the end, so pages configured with their own layer name
// draw above the default one in the order the names first appear.
class SortingLayer {
public:
    // The layer's place in the draw order, adding the name when it is new; "" means "Default".
    static int GetLayerValueFromName(const std::string& name);
    static const std::string& LayerName(int value);
    static std::vector<std::string> Layers();
    // Replaces the list (tests, project set-up); "Default" is kept first when missing.
    static void SetLayers(std::vector<std::string> names);
};

} // namespace engine
