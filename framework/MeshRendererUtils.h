#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/WorldRenderer.h"

namespace fw {

// Puts its object's renderer at a sorting order relative to a given one: index + sortingOrder, the
// offset set in the template. The renderer is found on first use and kept; without one nothing moves.
class MeshRendererUtils : public engine::Behaviour {
public:
    engine::Ref<engine::WorldRenderer> meshRenderer;
    int sortingOrder = 0;

    void SetSortingOrder(int index);
};

} // namespace fw
