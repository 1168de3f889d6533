#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view of the world. One convention holds everywhere:
//  - world: units, x right, y up; a camera looks along its own +z (forward), so larger z is farther.
//    A world unit is a metre to the physics and 100 canvas pixels at the 720 x 1280 reference: a
//    camera is orthographic with a size (half its height in world units) of 6.4 unless set, so
//    the screen is 12.8 units high (1280 pixels on the reference). Speeds, offsets and forces given
//    in world units hold as written on camera canvases whatever the screen; on an overlay canvas a
//    world unit is a screen pixel, so views that move by world constants need a camera canvas;
//  - screen: pixels of the simulated screen (or of the camera's target texture), origin bottom-left,
//    y up; the z of a screen point is its distance in front of the camera in world units;
//  - viewport: 0..1 across the camera's pixel rect, origin bottom-left;
//  - canvas: units of a canvas's RectTransform (the layouts' pixels); an overlay canvas's world space
//    is the screen itself (world x, y = screen pixels), a screen-space-camera canvas sits in its
//    camera's world at the plane distance, scaled so one canvas unit covers scaleFactor screen
//    pixels. With its CanvasScaler at the 720 x 1280 reference, matching the width on a phone and
//    the height on a tablet, a canvas unit is 0.01 world units on any 9:16 phone and any 3:4
//    tablet (elsewhere 12.8 / screen height x the scale factor).
// RectTransformUtility (engine/ui) is the one place that converts between screen points, world
// positions and canvas positions; a null camera there means an overlay canvas. Orthographic and
// perspective projections both work.
class Camera : public Behaviour {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<Camera>(*this); }
    // Half the height of the reference 720 x 1280 screen in world units: 100 pixels a unit.
    static constexpr float kReferenceOrthographicSize = 6.4f;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera on an active object, in ascending depth (ties: hierarchy order).
    static std::vector<Camera*> AllCameras();

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size > 1e-5f ? size : 1e-5f; }
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClipPlane() const { return nearClip_; }
    void SetNearClipPlane(float d) { nearClip_ = d; }
    float FarClipPlane() const { return farClip_; }
    void SetFarClipPlane(float d) { farClip_ = d; }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    // One bit per object layer; everything by default.
    int CullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ & (1 << layer)) != 0; }
    // The normalised viewport within the target.
    Rect GetRect() const { return viewport_; }
    void SetRect(const Rect& viewport) { viewport_ = viewport; }

    // Null renders to the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }

    // The camera's rectangle in pixels of its target, and its size.
    Rect PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }
    float Aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // World units per screen pixel on the plane `distance` in front of the camera.
    float WorldUnitsPerPixel(float distance) const;

    // Renders this camera now, into its target texture (or onto the screen frame).
    void Render();

private:
    Vector3 ToCameraSpace(Vector3 world) const;
    Vector3 FromCameraSpace(Vector3 local) const;

    bool orthographic_ = true;
    float orthographicSize_ = kReferenceOrthographicSize;
    float fieldOfView_ = 60;
    float nearClip_ = 0.3f;
    float farClip_ = 1000;
    float depth_ = 0;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color background_{0.19215687f, 0.3019608f, 0.4745098f, 0};
    int cullingMask_ = -1;
    Rect viewport_{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> target_;
};

} // namespace engine
