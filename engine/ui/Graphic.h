#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Texture;

// Base of everything a canvas draws: a colour, a raycast-target flag and a mesh it builds in its
// RectTransform's units. The mesh is rebuilt lazily (before drawing, or when Mesh() is read) after
// SetVerticesDirty or a change of the rectangle; the BaseMeshEffect components on the object then
// rewrite it in component order. Never rebuild from inside OnPopulateMesh or an effect.
class Graphic : public UIBehaviour {
public:
    Graphic() = default;
    // Settings and what it shows; the mesh is built again for the copy.
    Graphic(const Graphic& other)
        : UIBehaviour(other), color_(other.color_), tint_(other.tint_), raycastTarget_(other.raycastTarget_) {}
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<Graphic>(*this); }
    using RequiredTransform = RectTransform;

    Color GetColor() const { return color_; }
    virtual void SetColor(Color color);
    // A colour multiplied over the finished mesh, apart from GetColor: a selectable's state tint or
    // a toggle's checkmark fade, so that the graphic's own colour is never overwritten by them.
    Color TintColor() const { return tint_; }
    void SetTintColor(Color tint);
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // The nearest enabled canvas at or above this object; null outside any canvas.
    Canvas* GetCanvas() const;
    // Place in its canvas's draw order in the last frame (0 first), -1 when it was not drawn.
    int Depth() const { return depth_; }

    void SetVerticesDirty() { dirty_ = true; }
    // Asks the layout around this graphic (a group sizing it by its preferred size) to be redone.
    virtual void SetLayoutDirty();
    void SetMaterialDirty() {}
    void SetAllDirty() {
        SetVerticesDirty();
        SetLayoutDirty();
    }
    bool IsVerticesDirty() const { return dirty_ || NeedsRebuild(); }

    // The triangle stream (three vertices per triangle) after mesh effects, rebuilt if needed.
    const std::vector<UIVertex>& Mesh();
    void Rebuild();

    // Whether the filters on this object and above it (masks, groups, the graphic itself) let a
    // pointer at `screenPoint` hit this graphic. The caller has already found the point inside the
    // rectangle; the walk up stops after a canvas that overrides sorting.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // The picture drawn with the mesh's uv; null draws plain colour.
    virtual std::shared_ptr<const Texture> MainTexture() const { return nullptr; }
    // True for placeholder art: its name and the local rectangle the art fills.
    virtual bool PlaceholderArt(std::string& name, Rect& localRect) const;

    // The rectangle snapped to whole screen pixels, in local units.
    Rect GetPixelAdjustedRect() const;

    // For the renderer.
    void SetDepth(int depth) { depth_ = depth; }

protected:
    // Fills the mesh; the default is one quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Beyond SetVerticesDirty: whether something the mesh was built from has changed.
    virtual bool NeedsRebuild() const;
    virtual void OnRebuilt() {}

    void OnEnable() override { SetAllDirty(); }
    void OnDisable() override { SetAllDirty(); }
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }
    void OnTransformParentChanged() override { SetAllDirty(); }
    void OnCanvasHierarchyChanged() override { SetAllDirty(); }

    Rect BuiltRect() const { return builtRect_; }

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    bool dirty_ = true;
    bool building_ = false;
    Rect builtRect_{0, 0, -1, -1};
    std::vector<UIVertex> mesh_;
    int depth_ = -1;
};

} // namespace engine
