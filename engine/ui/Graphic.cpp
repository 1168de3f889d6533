/*
 * Turns a rectangle and a colour into a cached stream of vertices, and decides whether a pointer
 * may hit the result. The colour setters store a value and mark the mesh dirty; the next Mesh()
 * call sees that mark, or a rectangle unlike the one last built, and runs Rebuild(). Pointer tests
 * do not touch the mesh: Raycast() walks up the parents and asks the filters it meets.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void Graphic::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

void Graphic::SetTintColor(Color tint) {
    if (tint == tint_) return;
    tint_ = tint;
    SetVerticesDirty();
}

void Graphic::SetLayoutDirty() {
    if (IsActive()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

Canvas* Graphic::GetCanvas() const {
    // Walks up on every call and keeps no result, so a moved object or a toggled canvas is seen at
    // once; a disabled canvas is passed over in favour of one higher up.
    for (const GameObject* o = GetGameObject(); o; o = o->Parent())
        for (auto* c : o->GetComponents<Canvas>())
            if (c->Enabled()) return c;
    return nullptr;
}

bool Graphic::NeedsRebuild() const {
    const RectTransform* rt = GetRectTransform();
    return rt && !(rt->GetRect() == builtRect_);
}

const std::vector<UIVertex>& Graphic::Mesh() {
    // While a build is running this returns mesh_ as it stands, so reading the mesh from
    // OnPopulateMesh or an effect cannot recurse.
    if (!building_ && (dirty_ || NeedsRebuild())) Rebuild();
    return mesh_;
}

void Graphic::Rebuild() {
    if (building_) return;
    building_ = true;
    const RectTransform* rt = GetRectTransform();
    // Recorded before populating, because NeedsRebuild() compares the current rectangle with this
    // one.
    builtRect_ = rt ? rt->GetRect() : Rect{};
    VertexHelper vh;
    OnPopulateMesh(vh);
    if (GetGameObject())
        for (auto* effect : GetGameObject()->GetComponents<BaseMeshEffect>())
            if (effect->IsActiveAndEnabled()) effect->ModifyMesh(vh);
    vh.GetUIVertexStream(mesh_);
    // The tint goes in last, so it also covers vertices that effects added; 0.5 over a red of 1
    // gives 0.5.
    if (!(tint_ == Color::white()))
        for (auto& v : mesh_) v.color = Color32::From(v.color.ToColor() * tint_);
    dirty_ = false;
    // Runs with building_ still set, so an override can read the finished Mesh() without starting
    // another build.
    OnRebuilt();
    building_ = false;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = GetPixelAdjustedRect();
    const Color32 c = Color32::From(color_);
    UIVertex quad[4] = {{{r.xMin(), r.yMin(), 0}, c, {0, 0}},
                        {{r.xMin(), r.yMax(), 0}, c, {0, 1}},
                        {{r.xMax(), r.yMax(), 0}, c, {1, 1}},
                        {{r.xMax(), r.yMin(), 0}, c, {1, 0}}};
    vh.AddUIVertexQuad(quad);
}

bool Graphic::PlaceholderArt(std::string&, Rect&) const { return false; }

Rect Graphic::GetPixelAdjustedRect() const {
    const RectTransform* rt = GetRectTransform();
    return rt ? rt->GetRect() : Rect{};
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!IsActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const GameObject* o = GetGameObject(); o; o = o->Parent()) {
        bool stopAfterThis = false;
        for (const auto& component : o->Components()) {
            if (component->IsDestroyed()) continue;
            // The walk ends after this object, not at once, so the remaining filters beside the
            // canvas are still asked.
            if (auto* canvas = dynamic_cast<const Canvas*>(component.get()); canvas && canvas->Enabled() && canvas->OverrideSorting())
                stopAfterThis = true;
            auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component.get());
            if (!filter) continue;
            if (auto* behaviour = dynamic_cast<const Behaviour*>(component.get()); behaviour && !behaviour->IsActiveAndEnabled())
                continue;
            if (auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
                if (ignoreParentGroups) continue;
                // This group is still asked below; groups met after it are skipped, while masks
                // and other filters keep their say.
                if (group->IgnoreParentGroups()) ignoreParentGroups = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (stopAfterThis) break;
    }
    return true;
}

} // namespace engine
