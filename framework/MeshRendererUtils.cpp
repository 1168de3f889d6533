/*
 * The renderer is looked up again whenever the Ref is empty; index 10 with sortingOrder 3 gives
 * 13.
 */
#include "framework/MeshRendererUtils.h"

#include "engine/core/GameObject.h"

namespace fw {

void MeshRendererUtils::SetSortingOrder(int index) {
    if (!meshRenderer) meshRenderer = engine::Ref<engine::WorldRenderer>(GetComponent<engine::WorldRenderer>());
    if (auto* renderer = meshRenderer.Get()) renderer->SetSortingOrder(index + sortingOrder);
}

} // namespace fw
