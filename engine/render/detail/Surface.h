#pragma once
// The drawing surface as the engine's own drawing code sees it (the renderer's passes, canvas
// drawing in engine/ui): projection onto the surface, queued triangles, pictures, clipping and mask
// layers. The drawing library stays behind this header; nothing outside the engine uses it.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Texture;

namespace engine {
class Texture;
}

namespace engine::detail {

// Pixels of the surface being drawn into: x right, y down from the top row.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
};
using Clip = std::optional<PixelBox>;
using SurfaceTexture = SDL_Texture*;

// A projected vertex, laid out as the drawing library's vertex (checked where it is used).
struct SurfaceVertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

// Maps points of a world (or of the screen, for overlay canvases) onto the surface being drawn.
struct Projector {
    const Camera* camera = nullptr;  // null: world points are screen pixels
    bool linear = true;
    Matrix4x4 worldToSurface;
    float height = 0;

    static Projector Overlay(float surfaceHeight);
    static Projector ForCamera(const Camera* camera, float surfaceHeight);
};

// Size of what is being drawn into now (the screen, a camera's texture).
int TargetWidth();
int TargetHeight();
// The projector of the pass being drawn: the camera's, or the screen's for the overlay pass.
const Projector& CurrentProjector();

// Queues projected triangles (three vertices each; `behind` marks vertices behind a perspective
// camera) with one picture and clip; upright one-colour quads become fills and copies.
void SubmitTriangles(const SurfaceVertex* vertices, const char* behind, size_t count, SurfaceTexture texture,
                     const Clip& clip, bool linear);
// Draws what is queued.
void Flush();

// The triangles of a mesh in `localToWorld` space, tinted by `alpha`.
template <class Vertex>
void AddTriangles(const std::vector<Vertex>& triangles, const Matrix4x4& localToWorld, const Projector& projector,
                  SurfaceTexture texture, const Clip& clip, float alpha, const Color32* tintOverride = nullptr) {
    if (triangles.empty()) return;
    const Matrix4x4 m = projector.linear ? projector.worldToSurface * localToWorld : localToWorld;
    const size_t count = triangles.size() - triangles.size() % 3;
    static std::vector<SurfaceVertex> projected;
    static std::vector<char> behind;
    projected.resize(count);
    behind.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const Vertex& src = triangles[i];
        Vector3 p = m.MultiplyPoint3x4(src.position);
        if (!projector.linear) {
            const Vector3 screen = projector.camera->WorldToScreenPoint(p);
            behind[i] = screen.z <= projector.camera->NearClipPlane();
            p = {screen.x, projector.height - screen.y, 0};
        }
        const Color32 c = tintOverride ? *tintOverride : src.color;
        SurfaceVertex& v = projected[i];
        v.x = p.x;
        v.y = p.y;
        v.r = c.r;
        v.g = c.g;
        v.b = c.b;
        v.a = static_cast<std::uint8_t>(std::lround(c.a * alpha));
        if constexpr (requires(const Vertex& x) { x.uv0; }) {
            v.u = src.uv0.x;
            v.v = 1 - src.uv0.y;
        } else {
            v.u = src.uv.x;
            v.v = 1 - src.uv.y;
        }
    }
    SubmitTriangles(projected.data(), behind.data(), count, texture, clip, projector.linear);
}

Vector2 ProjectPoint(const Matrix4x4& localToWorld, const Projector& projector, Vector3 local);
// Surface pixels covered by a local rectangle, clipped to the target; empty when nothing is left.
PixelBox SurfaceBounds(const Rect& local, const Matrix4x4& localToWorld, const Projector& projector);
PixelBox Intersect(const Clip& clip, const PixelBox& box);

// The picture for a mesh: its own texture, placeholder art at its size on screen, or plain white;
// null when the art would be too small to see.
SurfaceTexture PictureFor(const std::shared_ptr<const Texture>& texture, const std::string& placeholder,
                          const Rect& artRect, const Matrix4x4& localToWorld, const Projector& projector);

// A mask: what is drawn between BeginMask and BeginMaskShape goes into a cleared layer over `box`,
// what is drawn between BeginMaskShape and EndMask is the mask's shape; EndMask keeps of the layer
// what the shape covers and draws it onto the surface. Masks nest. False, and nothing to end, when
// no layer can be made.
bool BeginMask(const PixelBox& box);
void BeginMaskShape();
void EndMask();

} // namespace engine::detail
