#pragma once
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"

#include <memory>

namespace engine {

// A plain-colour image over its rectangle (a full-screen dim layer, say) with one hole cut out of
// it, round or rectangular, drawn by the properties of its material as the cut-out overlays write
// them:
//   "_Center"         vector: the hole's centre (x, y) in the local units of the image's canvas
//   "_MaskMode"       float: 0 a round hole, 1 a rectangular one
//   "_Radius"         float: the round hole's radius, in canvas units
//   "_Silder"         float: the same radius under its second name; of the two, the one written
//                     last is the radius (the overlays write the start size to one and the shrinking
//                     size to the other)
//   "_RectangleSize"  vector: the rectangle's half width and half height (x, y): from its centre to
//                     its edges, as the radius is for the round hole
// A radius or half size of 0 or less means no hole. The properties may change every frame (the
// overlays smooth the hole down to its target); each drawing shows the values of that moment.
// Pointers inside the hole pass through to whatever lies below; everywhere else the image stops
// them (while it is a raycast target), and it stops them for its children too.
class CutoutImage : public Graphic, public ICanvasRaycastFilter {
public:
    CutoutImage();

    // Never null: a material of its own until another one (possibly shared) is given; giving null
    // gives it a fresh one of its own.
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material);

    // The hole as the material describes it now, in this image's local units.
    struct Hole {
        enum class Shape { None, Round, Rectangle };
        Shape shape = Shape::None;
        Vector2 center;
        float radius = 0;
        Vector2 halfSize;
        bool operator==(const Hole& other) const;
    };
    Hole CurrentHole() const;
    // Whether a point in this image's local units lies in the hole.
    bool InHole(Vector2 local) const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool NeedsRebuild() const override;

private:
    // Local units per screen pixel, up the image's rectangle.
    float UnitsPerPixel() const;

    std::shared_ptr<Material> material_;
    Hole builtHole_;
};

} // namespace engine
