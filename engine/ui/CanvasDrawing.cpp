/*
 * Turns canvases into items of the frame's draw list and draws each item by walking its object
 * tree depth first. A static batch source registers itself with DrawList; its Collect emits one
 * item per batch canvas, and its Draw numbers the canvas and hands it to CanvasDrawing::Draw. That
 * gathers the matrix, rectangle and alpha inherited from above the canvas, and WalkCanvas passes
 * them down by value, updating them at each level. BeginFrame has to run before a frame's Draw
 * calls, since it restarts the numbering.
 */
#include "engine/ui/CanvasDrawing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldRenderer.h"
#include "engine/render/detail/Surface.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {
namespace {

using detail::Clip;
using detail::Intersect;
using detail::Projector;
using detail::SurfaceBounds;

// State shared by one batch's whole recursion. It goes by reference so that depth keeps counting
// across siblings and masked subtrees, while matrix, alpha and clip belong to a branch.
struct CanvasWalk {
    const Projector& projector;
    int depth = 0;
};

// Placeholder art takes precedence over the main texture: when the graphic supplies it, PictureFor
// gets a null texture and the placeholder string instead. An empty mesh or a missing picture draws
// nothing.
void DrawGraphic(Graphic* graphic, const Matrix4x4& m, const Projector& projector, const Clip& clip, float alpha,
                 const Color32* tint = nullptr) {
    const auto& mesh = graphic->Mesh();
    if (mesh.empty()) return;
    std::string placeholder;
    Rect artRect;
    const bool art = graphic->PlaceholderArt(placeholder, artRect);
    detail::SurfaceTexture texture = detail::PictureFor(art ? nullptr : graphic->MainTexture(),
                                                        art ? placeholder : std::string(), artRect, m, projector);
    if (!texture) return;
    detail::AddTriangles(mesh, m, projector, texture, clip, alpha, tint);
}

bool RectangularMask(Graphic* graphic, const Matrix4x4& m) {
    // A plain image or raw image without a picture, unrotated on screen: clipping to its bounds is the
    // same as cutting by its alpha, and far cheaper.
    const bool plain = (dynamic_cast<Image*>(graphic) && !static_cast<Image*>(graphic)->OverrideSprite()) ||
                       (dynamic_cast<RawImage*>(graphic) && !static_cast<RawImage*>(graphic)->GetTexture());
    // A quarter turn fails the two off-diagonal tests and takes the layer path; a half turn
    // passes, since its edges stay axis-aligned. A translucent graphic fails too, because a bounds
    // clip cannot fade the children.
    return plain && std::fabs(m.m[0][1]) < 1e-5f && std::fabs(m.m[1][0]) < 1e-5f && graphic->GetColor().a >= 0.999f;
}

void WalkCanvas(GameObject* object, const GameObject* canvasObject, const Matrix4x4& parentMatrix, const Rect& parentRect,
                float alpha, const Clip& clip, CanvasWalk& walk);

// Draws the children of a masking object into a layer, then keeps of it only what the mask
// graphic covers, weighted by the graphic's alpha.
void DrawMasked(GameObject* object, const GameObject* canvasObject, Graphic* maskGraphic, const Matrix4x4& m,
                const Rect& rect, float alpha, const Clip& clip, CanvasWalk& walk) {
    // The layer covers only the mask's bounds inside the current clip. When BeginMask refuses the
    // box, the children are skipped and EndMask must not be called.
    const detail::PixelBox box = Intersect(clip, SurfaceBounds(maskGraphic->GetRectTransform()->GetRect(), m, walk.projector));
    if (!detail::BeginMask(box)) return;
    const Clip inner = box;
    for (const auto& child : object->Children()) WalkCanvas(child.get(), canvasObject, m, rect, alpha, inner, walk);
    detail::BeginMaskShape();
    // The shape is drawn at alpha 1 because the children already carry the group alpha. Applying
    // it again would square it, turning 0.5 into 0.25.
    DrawGraphic(maskGraphic, m, walk.projector, inner, 1.0f);
    detail::EndMask();
}

// Draws an object's own graphics before its children, so children land on top. Returning early
// drops the whole subtree, not just this object.
void WalkCanvas(GameObject* object, const GameObject* canvasObject, const Matrix4x4& parentMatrix, const Rect& parentRect,
                float alpha, const Clip& clip, CanvasWalk& walk) {
    if (object->IsDestroyed() || !object->ActiveInHierarchy()) return;
    // The batch's own canvas is exempt; otherwise an overriding nested canvas would end its own
    // walk at the first step.
    if (object != canvasObject)
        for (auto* c : object->GetComponents<Canvas>())
            if (!c->Enabled() || c->OverrideSorting()) return;  // hidden, or drawn in its own place

    Transform* t = object->GetTransform();
    auto* rt = dynamic_cast<RectTransform*>(t);
    const Vector3 position = rt ? rt->LocalPositionIn(parentRect) : t->LocalPosition();
    const Matrix4x4 m = parentMatrix * Matrix4x4::TRS(position, t->LocalRotation(), t->LocalScale());
    // A plain Transform hands an empty Rect down, so RectTransforms directly below it resolve
    // against that instead of a grandparent's rectangle.
    const Rect rect = rt ? rt->RectIn(parentRect) : Rect{};

    for (auto* group : object->GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        // An inherited 0.5 and a group at 0.4 give 0.2, or 0.4 when the group ignores its parents.
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    if (alpha <= 0) {
        // Nothing below shows, but graphics still count for the draw order.
        return;
    }

    Mask* mask = nullptr;
    // With several enabled masks on one object, the last one wins.
    for (auto* candidate : object->GetComponents<Mask>())
        if (candidate->MaskEnabled()) mask = candidate;
    Graphic* maskGraphic = mask ? mask->GetGraphic() : nullptr;

    for (auto* graphic : object->GetComponents<Graphic>()) {
        if (!graphic->IsActiveAndEnabled()) continue;
        // The number is taken before the mask check, so hiding a mask graphic does not shift the
        // depth of the graphics after it.
        graphic->SetDepth(walk.depth++);
        if (graphic == maskGraphic && !mask->ShowMaskGraphic()) continue;
        DrawGraphic(graphic, m, walk.projector, clip, alpha);
    }

    // Rect masks narrow a copy that goes to the children only; this object's own graphics were
    // drawn with the incoming clip. Several masks intersect.
    Clip childClip = clip;
    for (auto* rectMask : object->GetComponents<RectMask2D>()) {
        if (!rectMask->IsActiveAndEnabled()) continue;
        childClip = Intersect(childClip, SurfaceBounds(rectMask->ClipRect(), m, walk.projector));
    }
    // An unset clip means no limit, so it has to be told apart from an empty box, which hides all
    // children.
    if (childClip && (childClip->w <= 0 || childClip->h <= 0)) return;

    if (maskGraphic) {
        if (RectangularMask(maskGraphic, m)) {
            childClip = Intersect(childClip, SurfaceBounds(maskGraphic->GetRectTransform()->GetRect(), m, walk.projector));
            if (childClip->w <= 0 || childClip->h <= 0) return;
        } else {
            // DrawMasked walks the children itself; going on from here would draw them a second
            // time.
            DrawMasked(object, canvasObject, maskGraphic, m, rect, alpha, childClip, walk);
            return;
        }
    }
    const auto children = object->Children();  // a rebuild may not change the tree, but be safe
    for (const auto& child : children) WalkCanvas(child.get(), canvasObject, m, rect, alpha, childClip, walk);
}


// The canvases' side of the frame's draw order.
class CanvasBatches final : public DrawList::BatchSource {
public:
    CanvasBatches() { DrawList::SetBatchSource(this); }
    ~CanvasBatches() override {
        // Clears the registration only while it is still this object's, so a source set later is
        // left in place.
        if (DrawList::Source() == this) DrawList::SetBatchSource(nullptr);
    }

    // Root canvases drive their own transforms, so the positions Collect copies are up to date
    // only after this.
    void Prepare() override { Canvas::ForceUpdateCanvases(); }

    void BeginFrame() override {
        nextOrder_ = 0;
        // A batch canvas that gets no Draw call this frame keeps -1.
        for (Canvas* c : Canvas::BatchCanvases()) c->SetRenderOrder(-1);
    }

    void Collect(std::vector<DrawItem>& out) override {
        for (Canvas* c : Canvas::BatchCanvases()) {
            // The root's mode and camera decide for nested canvases too, while layer, sorting and
            // position come from the batch canvas itself. An overlay root leaves both camera
            // fields at their defaults.
            const Canvas* root = c->RootCanvas();
            DrawItem item;
            item.batch = c;
            if (root->GetRenderMode() == RenderMode::WorldSpace) item.everyCamera = true;
            else if (root->GetRenderMode() == RenderMode::ScreenSpaceCamera) item.camera = root->WorldCamera();
            item.objectLayer = c->GetGameObject()->Layer();
            item.sortingLayer = c->EffectiveSortingLayer();
            item.sortingOrder = c->EffectiveSortingOrder();
            item.position = c->GetTransform()->Position();
            out.push_back(item);
        }
    }

    // The nearest canvas at or above the renderer decides, through its root. Null stands for no
    // canvas, an overlay root and a world-space root alike.
    const Camera* ViewCameraOf(const WorldRenderer& renderer) override {
        for (const Transform* t = renderer.GetTransform(); t; t = t->Parent()) {
            const auto* canvas = t->GetGameObject()->GetComponent<Canvas>();
            if (!canvas) continue;
            const Canvas* root = canvas->RootCanvas();
            return root->GetRenderMode() == RenderMode::ScreenSpaceCamera ? root->WorldCamera() : nullptr;
        }
        return nullptr;
    }

    void Draw(const DrawItem& item) override {
        auto* canvas = static_cast<Canvas*>(item.batch);
        // A canvas drawn more than once in a frame keeps the number of its latest draw.
        canvas->SetRenderOrder(nextOrder_++);
        CanvasDrawing::Draw(canvas);
    }

private:
    int nextOrder_ = 0;
};

const CanvasBatches batches;

}  // namespace

void CanvasDrawing::Draw(Canvas* canvas) {
    const Projector& projector = detail::CurrentProjector();
    GameObject* object = canvas->GetGameObject();
    Transform* parent = object->GetTransform()->Parent();
    // Everything starts from the parent's state, because WalkCanvas applies the canvas's own
    // transform and groups. Starting from the canvas itself would count them twice.
    const Matrix4x4 start = parent ? parent->LocalToWorldMatrix() : Matrix4x4::identity();
    auto* parentRt = dynamic_cast<RectTransform*>(parent);
    const Rect parentRect = parentRt ? parentRt->GetRect() : Rect{};
    const float alpha = parent ? CanvasGroup::AlphaFor(parent->GetGameObject()) : 1.0f;
    CanvasWalk walk{projector};
    // The walk starts without a clip, so masks above an overriding nested canvas do not cut it.
    WalkCanvas(object, object, start, parentRect, alpha, std::nullopt, walk);
    detail::Flush();
}

} // namespace engine
