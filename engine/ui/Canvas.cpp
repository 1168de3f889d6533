/*
 * Places screen-space canvases over the screen or a camera's view and decides which canvas draws
 * which graphics. Settings are resolved by walking up the parents: scale, pixel rectangle and
 * event camera come from the root canvas, sorting from the nearest canvas that overrides it. The
 * setters, OnEnable and a frame-start hook all lead to UpdatePlacement, which moves root canvases
 * only. For drawing, BatchCanvases picks the canvases with a batch of their own, and GetGraphics
 * collects what belongs to one canvas.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {

std::uint64_t& HookedGeneration() {
    static std::uint64_t generation = 0;
    return generation;
}

// Root canvases follow the screen and their cameras every frame, before anything reads them.
void EnsureFrameHook() {
    // One hook per runtime generation: a second canvas finds the numbers equal and adds none.
    if (HookedGeneration() == Runtime::Generation()) return;
    HookedGeneration() = Runtime::Generation();
    Runtime::AddHook(FramePhase::FrameStart, [] { Canvas::ForceUpdateCanvases(); }, 10);
}

Canvas* EnabledCanvasOn(const GameObject* o) {
    for (auto* c : o->GetComponents<Canvas>())
        if (c->Enabled()) return c;
    return nullptr;
}

// Finds the nearest enabled canvas above this one. Disabled canvases are passed over, so a canvas
// below only disabled ones counts as a root.
Canvas* ParentCanvas(const Canvas* canvas) {
    const GameObject* self = canvas->GetGameObject();
    for (const GameObject* o = self ? self->Parent() : nullptr; o; o = o->Parent())
        if (Canvas* c = EnabledCanvasOn(o)) return c;
    return nullptr;
}

// Runs every frame for screen-space roots, so values that already match are not written again.
void SetIfChanged(RectTransform* rt, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size) {
    if (!(rt->AnchorMin() == anchorMin)) rt->SetAnchorMin(anchorMin);
    if (!(rt->AnchorMax() == anchorMax)) rt->SetAnchorMax(anchorMax);
    if (!(rt->Pivot() == pivot)) rt->SetPivot(pivot);
    if (!(rt->SizeDelta() == size)) rt->SetSizeDelta(size);
}

}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    UpdatePlacement();
}

Camera* Canvas::WorldCamera() const { return worldCamera_.Get(); }

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = Ref<Camera>(camera);
    UpdatePlacement();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    UpdatePlacement();
}

float Canvas::ReferencePixelsPerUnit() const {
    if (const Canvas* root = RootCanvas(); root && root != this) return root->ReferencePixelsPerUnit();
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) return scaler->ReferencePixelsPerUnit();
    return referencePixelsPerUnit_;
}

// A nested canvas takes the root's factor and ignores its own. On a root, an enabled scaler beats
// the stored factor, except in world space.
float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (root && root != this) return root->ScaleFactor();
    if (renderMode_ != RenderMode::WorldSpace)
        if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
            return scaler->ComputeScaleFactor(PixelRect().size());
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float value) {
    // UpdatePlacement divides by the scale, so zero, negative and NaN values become 0.0001.
    scaleFactor_ = value > 1e-4f ? value : 1e-4f;
    UpdatePlacement();
}

bool Canvas::IsRootCanvas() const { return ParentCanvas(this) == nullptr; }

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    while (Canvas* parent = ParentCanvas(root)) root = parent;
    return const_cast<Canvas*>(root);
}

// Stops at the first canvas that overrides sorting, starting with this one. If none does, the root
// is the answer, so the result is never null.
Canvas* Canvas::SortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting_) {
        Canvas* parent = ParentCanvas(c);
        if (!parent) break;
        c = parent;
    }
    return const_cast<Canvas*>(c);
}

int Canvas::EffectiveSortingLayer() const { return SortingLayer::GetLayerValueFromName(SortingCanvas()->sortingLayerName_); }
int Canvas::EffectiveSortingOrder() const { return SortingCanvas()->sortingOrder_; }

// Null for an overlay and for a camera canvas with no camera set; only a world canvas falls back
// to the main camera.
Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->worldCamera_.Get();
        case RenderMode::WorldSpace: return root->worldCamera_ ? root->worldCamera_.Get() : Camera::main();
    }
    return nullptr;
}

Rect Canvas::PixelRect() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode_ != RenderMode::ScreenSpaceOverlay)
        if (Camera* camera = root->EventCamera()) return camera->PixelRect();
    return Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

void Canvas::UpdatePlacement() {
    GameObject* object = GetGameObject();
    auto* rt = dynamic_cast<RectTransform*>(object ? object->GetTransform() : nullptr);
    if (!rt || IsDestroyed() || renderMode_ == RenderMode::WorldSpace || !IsRootCanvas()) return;
    const float scale = ScaleFactor();
    const Rect pixels = PixelRect();
    // The size is in canvas units and the scale brings it back to pixels: 1920x1080 at scale 2 is
    // 960x540 units.
    SetIfChanged(rt, Vector2::zero(), Vector2::zero(), {0.5f, 0.5f}, pixels.size() / scale);
    Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
    Vector3 position;
    Quaternion rotation;
    float worldScale = scale;
    if (camera) {
        const Transform* view = camera->GetTransform();
        // The plane's centre is the camera pixel rect's centre seen at the plane distance.
        position = camera->ScreenToWorldPoint({pixels.center().x, pixels.center().y, planeDistance_});
        rotation = view->Rotation();
        // At 0.01 world units per pixel, scale 2 gives 0.02, so 960 canvas units span 19.2 world
        // units, the width of 1920 pixels.
        worldScale = scale * camera->WorldUnitsPerPixel(planeDistance_);
    } else {
        position = Vector3(pixels.center().x, pixels.center().y, 0);
    }
    rt->SetRotation(rotation);
    Transform* parent = rt->Parent();
    const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::one();
    // The local scale cancels the parent's: a wanted 2 under a parent scaled 4 becomes 0.5. A zero
    // axis cannot be cancelled and is left undivided.
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    rt->SetLocalScale({divide(worldScale, parentScale.x), divide(worldScale, parentScale.y), divide(worldScale, parentScale.z)});
    rt->SetPosition(position);
}

// Walks depth first, an object's own graphics before its children's, which fixes the order of the
// result. An inactive object cuts off its whole subtree.
std::vector<Graphic*> Canvas::GetGraphics() const {
    std::vector<Graphic*> out;
    std::function<void(const GameObject*)> walk = [&](const GameObject* o) {
        if (o->IsDestroyed() || !o->ActiveInHierarchy()) return;
        // The starting object is exempt, or a canvas that overrides sorting would stop the walk at
        // itself.
        if (o != GetGameObject()) {
            for (auto* c : o->GetComponents<Canvas>()) {
                if (!c->Enabled() || c->OverrideSorting()) return;  // hidden, or drawn in its own batch
            }
        }
        for (auto* g : o->GetComponents<Graphic>())
            if (g->IsActiveAndEnabled()) out.push_back(g);
        for (const auto& child : o->Children()) walk(child.get());
    };
    if (GetGameObject()) walk(GetGameObject());
    return out;
}

void Canvas::RemapReferences(const CopyMap& map) {
    map.Remap(worldCamera_);
}

void Canvas::OnEnable() {
    EnsureFrameHook();
    // Every canvas takes pointers: the first one makes the scene's event system when it has none.
    EventSystem::EnsureExists();
    UpdatePlacement();
}

std::vector<Canvas*> Canvas::AllCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->Enabled()) out.push_back(c);
    return out;
}

std::vector<Canvas*> Canvas::BatchCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : AllCanvases()) {
        if (c->SortingCanvas() != c) continue;
        // A canvas under a disabled canvas draws nothing.
        bool hidden = false;
        // The parent walk behind SortingCanvas skips disabled canvases and so cannot reveal one;
        // the canvases on each ancestor are checked here instead.
        for (const GameObject* o = c->GetGameObject()->Parent(); o && !hidden; o = o->Parent())
            for (auto* above : o->GetComponents<Canvas>()) hidden = hidden || !above->Enabled();
        if (!hidden) out.push_back(c);
    }
    return out;
}

std::vector<Canvas*> Canvas::DrawOrder() {
    // The frame's one draw order, canvases only; each batch counted in the pass of the camera that
    // takes its pointers (a world canvas is drawn by every camera that sees it).
    std::vector<Canvas*> out;
    // An overlay canvas has a null event camera, so it is counted in a pass whose camera is null.
    for (const DrawPass& pass : DrawList::Frame())
        for (const DrawItem& item : pass.items)
            if (item.batch && static_cast<Canvas*>(item.batch)->EventCamera() == pass.camera)
                out.push_back(static_cast<Canvas*>(item.batch));
    return out;
}

void Canvas::ForceUpdateCanvases() {
    // Nested canvases need no placement here; they read the root's scale and pixel rectangle when
    // asked.
    for (Canvas* c : AllCanvases())
        if (c->IsRootCanvas()) c->UpdatePlacement();
}

} // namespace engine
