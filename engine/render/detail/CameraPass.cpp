/*
 * Draws one pass at a time: it sets the shared projector, clears the camera's rectangle if its
 * flags ask for it, then draws the pass's items in the order given. World renderers become
 * triangles queued in the current batch, while other items go to the registered batch source. A
 * camera with a target texture is drawn onto a pooled surface texture, and its pixels are then
 * copied back. Target size and projector live in the shared surface state, so they must be set
 * before anything is projected.
 */
#include "engine/render/detail/CameraPass.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderMesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/WorldRenderer.h"
#include "engine/render/detail/RenderState.h"

namespace engine::detail {
namespace {

void ClearRect(const Rect& pixelRect, Color color, bool opaque) {
    auto& s = SurfaceState();
    Flush();
    // Camera rectangles count up from the bottom, surface rows down from the top: with a target
    // 600 high, a rectangle from y 0 to 200 starts at row 400.
    SDL_Rect r{static_cast<int>(pixelRect.x), s.targetHeight - static_cast<int>(pixelRect.yMax()),
               static_cast<int>(pixelRect.width), static_cast<int>(pixelRect.height)};
    // An earlier batch may have left its clip set, which would cut the fill short.
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, Byte(color.r), Byte(color.g), Byte(color.b), opaque ? 255 : Byte(color.a));
    SDL_RenderFillRect(s.renderer, &r);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
}

void DrawWorldRenderer(const WorldRenderer& renderer, const Projector& projector) {
    static RenderMesh mesh;
    mesh.Clear();
    renderer.BuildMesh(mesh);
    if (mesh.triangles.empty()) return;
    const Matrix4x4 m = renderer.GetTransform()->LocalToWorldMatrix();
    SurfaceTexture texture = PictureFor(mesh.texture, mesh.placeholder, mesh.placeholderRect, m, projector);
    if (texture) AddTriangles(mesh.triangles, m, projector, texture, std::nullopt, 1.0f);
}

void DrawItems(const DrawPass& pass) {
    auto& s = SurfaceState();
    DrawList::BatchSource* source = DrawList::Source();
    for (const auto& item : pass.items) {
        if (item.renderer) {
            DrawWorldRenderer(*item.renderer, s.projector);
        } else if (source) {
            source->Draw(item);
            Flush();
        }
    }
    // Triangles still queued here would miss the read-back in DrawCameraPass and land on the next
    // target.
    Flush();
}

void DrawOnto(const DrawPass& pass, bool toTexture) {
    auto& s = SurfaceState();
    Camera* camera = pass.camera;
    s.projector = Projector::ForCamera(camera, static_cast<float>(s.targetHeight));
    if (camera->ClearFlags() == CameraClearFlags::SolidColor || camera->ClearFlags() == CameraClearFlags::Skybox)
        ClearRect(camera->PixelRect(), camera->BackgroundColor(), !toTexture);
    DrawItems(pass);
}

}  // namespace

void DrawCameraPass(const DrawPass& pass) {
    auto& s = SurfaceState();
    Camera* camera = pass.camera;
    auto target = camera->TargetTexture();
    if (!target) {
        DrawOnto(pass, false);
        return;
    }
    if (target->Width() <= 0 || target->Height() <= 0) return;
    Flush();
    SDL_Texture* previous = CurrentTarget();
    const int oldW = s.targetWidth, oldH = s.targetHeight;
    const Projector oldProjector = s.projector;
    // Stops at a slot of exactly this size, at an empty one, or one past the end. Cameras with
    // equal sizes can share a slot because each pass copies its pixels out before returning.
    size_t slot = 0;
    while (slot < s.targets.size() && s.targets[slot].texture &&
           !(s.targets[slot].width == target->Width() && s.targets[slot].height == target->Height()))
        ++slot;
    SDL_Texture* texture = TargetOf(s.targets, slot, target->Width(), target->Height());
    if (!texture) return;
    SetTarget(texture);
    s.targetWidth = target->Width();
    s.targetHeight = target->Height();
    DrawOnto(pass, true);
    std::vector<Uint8> pixels(static_cast<size_t>(target->Width()) * target->Height() * 4);
    // Reads whichever target is current, so it must come before the previous one is restored.
    SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), target->Width() * 4);
    target->StoreFrame(pixels.data(), target->Width() * 4);
    SetTarget(previous);
    s.targetWidth = oldW;
    s.targetHeight = oldH;
    s.projector = oldProjector;
}

void DrawOverlayPass(const DrawPass& pass) {
    auto& s = SurfaceState();
    s.projector = Projector::Overlay(static_cast<float>(s.targetHeight));
    DrawItems(pass);
}

} // namespace engine::detail
