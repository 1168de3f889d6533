#pragma once
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

// A component that rewrites the mesh of the graphic on its object each time that mesh is rebuilt
// (text effects, outlines, shadows). Effects run in component order; enabling, disabling or
// changing one marks the graphic for rebuilding. ModifyMesh must not rebuild the graphic.
class BaseMeshEffect : public UIBehaviour {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;
    Graphic* GetGraphic() const;

protected:
    void OnEnable() override { MarkGraphicDirty(); }
    void OnDisable() override { MarkGraphicDirty(); }
    void MarkGraphicDirty() const;
};

} // namespace engine
