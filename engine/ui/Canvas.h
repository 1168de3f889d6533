#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

#include <string>
#include <vector>

namespace engine {

class Camera;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI tree, or a nested canvas inside one. A root canvas in a screen-space mode drives
// its own RectTransform: the size of the screen (or of its camera's pixel rect) divided by the scale
// factor, placed on the screen (overlay) or at the plane distance in front of its camera, which
// without a camera means overlay. A camera's canvases draw among its world renderers by sorting
// layer, sorting order, then farther first (DrawList), ties in hierarchy order; a nested canvas draws with its parent unless it overrides sorting, and then
// in its own place in that order. Graphics draw in hierarchy order within their canvas.
class Canvas : public UIBehaviour {
public:
    std::shared_ptr<Component> CopyComponent() const override {
        auto copy = std::make_shared<Canvas>(*this);
        copy->renderOrder_ = -1;
        return copy;
    }
    void RemapReferences(const CopyMap& map) override;
    using RequiredTransform = RectTransform;

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);
    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = name.empty() ? "Default" : std::move(name); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    float ReferencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }
    // Screen pixels per canvas unit: the root's scaler decides when it has one.
    float ScaleFactor() const;
    void SetScaleFactor(float value);

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // The canvas whose batch this one draws in: itself when root or overriding, else its parent's.
    Canvas* SortingCanvas() const;
    // Sorting layer value and order that decide where this canvas's batch draws.
    int EffectiveSortingLayer() const;
    int EffectiveSortingOrder() const;
    // The camera that sees this canvas: null for overlay (canvas world space is the screen).
    Camera* EventCamera() const;
    // Screen pixels the root canvas covers.
    Rect PixelRect() const;
    // Place in the last frame's draw order (0 first), -1 when it was not drawn.
    int RenderOrder() const { return renderOrder_; }

    // Drives a root canvas's RectTransform from its mode, camera and scaler now (also done every frame
    // and before drawing).
    void UpdatePlacement();
    // The graphics this canvas draws in its batch, in draw order (inactive and disabled ones left out,
    // and those under a nested canvas that overrides sorting).
    std::vector<Graphic*> GetGraphics() const;

    // Every enabled canvas on an active object, in hierarchy order.
    static std::vector<Canvas*> AllCanvases();
    // Canvases that draw a batch of their own (roots and overriding nested ones, none under a
    // disabled canvas), in hierarchy order: what the renderer draws and the event system casts.
    static std::vector<Canvas*> BatchCanvases();
    // Canvases that draw a batch of their own (roots and overriding nested ones), back to front in
    // the frame's draw order (DrawList): by camera depth first, overlay ones last.
    static std::vector<Canvas*> DrawOrder();
    // Places every root canvas now.
    static void ForceUpdateCanvases();

    // For the renderer.
    void SetRenderOrder(int order) { renderOrder_ = order; }

protected:
    void OnEnable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float referencePixelsPerUnit_ = 100;
    float scaleFactor_ = 1;
    int renderOrder_ = -1;
};

} // namespace engine
