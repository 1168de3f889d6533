/*
 * Picks the enabled cameras in drawing order and converts points between world, screen and
 * viewport. Each conversion rests on the pixel rectangle, worked out afresh per call from the
 * target's size and the normalised viewport, so a change to either takes effect at once. World and
 * screen points meet in camera space, where one scale, world units per pixel at the point's depth,
 * serves both projections and both directions.
 */
#include "engine/render/Camera.h"

#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Walks the cameras in ascending depth, so of two tagged cameras the one with the lower depth
// wins.
Camera* Camera::main() {
    for (Camera* camera : AllCameras())
        if (camera->GetGameObject()->Tag() == "MainCamera") return camera;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->IsActiveAndEnabled()) cameras.push_back(c);
    // The sort is stable, so cameras of equal depth keep the order in which they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
    return cameras;
}

Rect Camera::PixelRect() const {
    float w, h;
    if (target_) {
        w = static_cast<float>(target_->Width());
        h = static_cast<float>(target_->Height());
    } else {
        w = static_cast<float>(Screen::Width());
        h = static_cast<float>(Screen::Height());
    }
    // Clamps the edges, not the size: a viewport from -0.5 to 0.5 on a 720 pixel wide target
    // covers pixels 0 to 360.
    const float x0 = Mathf::Clamp01(viewport_.xMin()) * w, y0 = Mathf::Clamp01(viewport_.yMin()) * h;
    const float x1 = Mathf::Clamp01(viewport_.xMax()) * w, y1 = Mathf::Clamp01(viewport_.yMax()) * h;
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::ToCameraSpace(Vector3 world) const {
    const Transform* t = GetTransform();
    return Quaternion::Inverse(t->Rotation()) * (world - t->Position());
}

Vector3 Camera::FromCameraSpace(Vector3 local) const {
    const Transform* t = GetTransform();
    return t->Position() + t->Rotation() * local;
}

float Camera::WorldUnitsPerPixel(float distance) const {
    // The floor of one pixel keeps the divisions below finite when the rectangle is empty.
    const float h = std::max(1.0f, PixelRect().height);
    // With size 6.4 on 1280 pixels this is 12.8 / 1280 = 0.01, whatever the distance.
    if (orthographic_) return 2 * orthographicSize_ / h;
    // A point level with the camera or behind it is scaled as if just in front, so x and y keep
    // their sign but grow huge. Callers must look at the returned z to tell such points apart.
    return 2 * std::max(distance, 1e-5f) * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) / h;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Rect pr = PixelRect();
    const Vector3 c = ToCameraSpace(world);
    const float perPixel = WorldUnitsPerPixel(c.z);
    return {pr.x + pr.width * 0.5f + c.x / perPixel, pr.y + pr.height * 0.5f + c.y / perPixel, c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect pr = PixelRect();
    const float perPixel = WorldUnitsPerPixel(screen.z);
    // Undoes WorldToScreenPoint step by step, so screen.z must be the distance in front of the
    // camera. Under perspective a z of 0 lands practically on the camera itself.
    const Vector3 c{(screen.x - pr.x - pr.width * 0.5f) * perPixel, (screen.y - pr.y - pr.height * 0.5f) * perPixel, screen.z};
    return FromCameraSpace(c);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pr = PixelRect();
    return {pr.width > 0 ? (screen.x - pr.x) / pr.width : 0, pr.height > 0 ? (screen.y - pr.y) / pr.height : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect pr = PixelRect();
    return {pr.x + viewport.x * pr.width, pr.y + viewport.y * pr.height, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const { return ScreenToWorldPoint(ViewportToScreenPoint(viewport)); }

void Camera::Render() { Renderer::RenderCamera(this); }

} // namespace engine
