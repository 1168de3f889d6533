#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/RenderMesh.h"

#include <string>

namespace engine {

// Base of what draws itself in the world (sprites, particles): its sorting layer and order, and the
// mesh it hands the renderer each frame in its own object's space. A camera draws the world
// renderers it sees together with its canvases by sorting layer, then order, then farther first,
// then hierarchy order (DrawList); with a 2D collider on its object it also takes pointers there.
class WorldRenderer : public Behaviour {
public:
    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Fills `out` (cleared by the caller) with triangles in this object's local space.
    virtual void BuildMesh(RenderMesh& out) const = 0;

private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
};

} // namespace engine
