/*
 * Finds the graphic beside the effect and flags its vertices for rebuilding; without a graphic,
 * nothing happens.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* BaseMeshEffect::GetGraphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::MarkGraphicDirty() const {
    if (auto* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

} // namespace engine
