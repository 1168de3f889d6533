/*
 * Holds the one RenderState the render sources share and builds the projectors that map points
 * onto the surface. Projector::ForCamera starts from Projector::Overlay, which turns y-up screen
 * pixels into y-down surface rows, and puts the camera's own mapping in front of it.
 */
#include "engine/render/detail/RenderState.h"

#include "engine/core/Transform.h"

namespace engine::detail {

RenderState& SurfaceState() {
    static RenderState state;
    return state;
}

void SetTarget(SDL_Texture* target) { SDL_SetRenderTarget(SurfaceState().renderer, target); }
SDL_Texture* CurrentTarget() { return SDL_GetRenderTarget(SurfaceState().renderer); }

int TargetWidth() { return SurfaceState().targetWidth; }
int TargetHeight() { return SurfaceState().targetHeight; }
const Projector& CurrentProjector() { return SurfaceState().projector; }

Projector Projector::Overlay(float surfaceHeight) {
    Projector p;
    p.height = surfaceHeight;
    // Surface y becomes surfaceHeight - y: on a surface 720 high, screen y 20 lands on 700.
    p.worldToSurface.m[1][1] = -1;
    p.worldToSurface.m[1][3] = surfaceHeight;
    return p;
}

Projector Projector::ForCamera(const Camera* camera, float surfaceHeight) {
    Projector p = Overlay(surfaceHeight);
    p.camera = camera;
    p.linear = camera->Orthographic();
    // Only an orthographic camera fits in the matrix. Otherwise it keeps just the flip, and
    // AddTriangles projects each vertex through the camera.
    if (p.linear) {
        const Transform* t = camera->GetTransform();
        const Rect pr = camera->PixelRect();
        const float perPixel = camera->WorldUnitsPerPixel(0);
        const Matrix4x4 view = Matrix4x4::Rotate(Quaternion::Inverse(t->Rotation())) * Matrix4x4::Translate(-t->Position());
        const Matrix4x4 toScreen = Matrix4x4::Translate({pr.x + pr.width / 2, pr.y + pr.height / 2, 0}) *
                                   Matrix4x4::Scale({1 / perPixel, 1 / perPixel, 1});
        p.worldToSurface = p.worldToSurface * toScreen * view;
    }
    return p;
}

} // namespace engine::detail
