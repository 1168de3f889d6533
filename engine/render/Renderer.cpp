#include "engine/render/Renderer.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/TextGenerator.h"
#include "engine/render/WorldRenderer.h"
#include "engine/render/detail/SurfaceIO.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Textures unused for this many frames give their copy on the drawing side back.
constexpr std::int64_t kTextureIdleFrames = 90;

struct DrawerEntry { int id; Ref<Object> owner; Renderer::Drawer drawer; };

struct TextureEntry {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    bool opaque = false;  // every pixel's alpha is 1: copies need no blending
    std::weak_ptr<const Object> owner;
    std::int64_t lastFrame = 0;
};

struct TargetEntry { SDL_Texture* texture; int width; int height; };

struct RenderState {
    bool open = false;
    RenderBackend backend = RenderBackend::Headless;
    SDL_Window* window = nullptr;
    float windowScale = 1;
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<DrawerEntry> drawers;
    int nextDrawer = 1;
    int renderHook = 0;
    int eventHook = 0;
    Color clear{0.08f, 0.09f, 0.16f, 1};
    std::map<std::int64_t, TextureEntry> textures;
    std::map<SDL_Texture*, bool> opaque;  // by drawing-side texture, for the copy path
    std::vector<Uint8> scratch;
    SDL_Texture* white = nullptr;
    std::vector<TargetEntry> targets;       // camera render textures, by size
    std::vector<TargetEntry> layers;        // mask layers, by nesting depth
    std::vector<TargetEntry> stencils;      // mask shapes, by nesting depth
    SDL_Texture* composed = nullptr;        // a mask's result, streamed
    int composedWidth = 0, composedHeight = 0;
    int targetWidth = 0, targetHeight = 0;  // of what is being drawn into now
    std::uint64_t frames = 0;
    std::int64_t frame = 0;
    int maskDepth = 0;
};

RenderState& State() {
    static RenderState state;
    return state;
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// ---- Textures ---------------------------------------------------------------------------------

SDL_Texture* CreateTexture(int w, int h, int access) {
    auto& s = State();
    SDL_Texture* t = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, access, std::max(1, w), std::max(1, h));
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Texture* Upload(const Texture& texture) {
    auto& s = State();
    if (texture.Width() <= 0 || texture.Height() <= 0 || texture.PixelData().empty()) return s.white;
    auto& entry = s.textures[texture.GetInstanceID()];
    entry.lastFrame = s.frame;
    if (entry.texture && (entry.width != texture.Width() || entry.height != texture.Height())) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    const bool fresh = !entry.texture;
    if (fresh) {
        entry.texture = CreateTexture(texture.Width(), texture.Height(), SDL_TEXTUREACCESS_STATIC);
        entry.width = texture.Width();
        entry.height = texture.Height();
        entry.owner = texture.weak_from_this();
        if (!entry.texture) return s.white;
    }
    if (fresh || entry.version != texture.Version()) {
        // The drawing side stores rows top-down, as surfaces do: texture row y is its row h - 1 - y,
        // and a texture coordinate v is 1 - v there.
        const auto pixels = texture.PixelData();
        const int w = texture.Width(), h = texture.Height();
        const Rect& region = texture.ChangedRegion();
        int x0 = 0, y0 = 0, x1 = w, y1 = h;
        const bool partial = !fresh && !texture.AllChanged() && region.width > 0 && region.height > 0;
        if (partial) {
            x0 = std::clamp(static_cast<int>(region.x), 0, w);
            y0 = std::clamp(static_cast<int>(region.y), 0, h);
            x1 = std::clamp(static_cast<int>(std::ceil(region.xMax())), x0, w);
            y1 = std::clamp(static_cast<int>(std::ceil(region.yMax())), y0, h);
        }
        const int rw = x1 - x0, rh = y1 - y0;
        if (rw > 0 && rh > 0) {
            s.scratch.resize(static_cast<size_t>(rw) * rh * 4);
            bool opaque = true;
            for (int row = 0; row < rh; ++row) {
                const Color32* src = pixels.data() + static_cast<size_t>(y1 - 1 - row) * w + x0;
                std::memcpy(s.scratch.data() + static_cast<size_t>(row) * rw * 4, src, static_cast<size_t>(rw) * 4);
                for (int x = 0; x < rw && opaque; ++x) opaque = src[x].a == 255;
            }
            SDL_Rect r{x0, h - y1, rw, rh};
            SDL_UpdateTexture(entry.texture, &r, s.scratch.data(), rw * 4);
            entry.opaque = partial ? entry.opaque && opaque : opaque;
        }
        s.opaque[entry.texture] = entry.opaque;
        SDL_SetTextureScaleMode(entry.texture, texture.GetFilterMode() == FilterMode::Point ? SDL_ScaleModeNearest
                                                                                            : SDL_ScaleModeLinear);
        entry.version = texture.Version();
        const_cast<Texture&>(texture).ForgetChanges();
    }
    return entry.texture;
}

void EvictTextures() {
    auto& s = State();
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        if (it->second.owner.expired() || s.frame - it->second.lastFrame > kTextureIdleFrames) {
            s.opaque.erase(it->second.texture);
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = s.textures.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* TargetOf(std::vector<TargetEntry>& list, size_t index, int w, int h) {
    while (list.size() <= index) list.push_back({nullptr, 0, 0});
    auto& entry = list[index];
    if (entry.texture && (entry.width != w || entry.height != h)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = CreateTexture(w, h, SDL_TEXTUREACCESS_TARGET);
        entry.width = w;
        entry.height = h;
    }
    return entry.texture;
}

// ---- Batches of triangles ---------------------------------------------------------------------

using Clip = std::optional<SDL_Rect>;

struct Batch {
    SDL_Texture* texture = nullptr;
    int textureWidth = 1, textureHeight = 1;
    Clip clip;
    std::vector<SDL_Vertex> vertices;
};

Batch& CurrentBatch() {
    static Batch batch;
    return batch;
}

bool SameClip(const Clip& a, const Clip& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

void Flush() {
    auto& s = State();
    auto& b = CurrentBatch();
    if (b.vertices.empty()) return;
    if (b.clip) SDL_RenderSetClipRect(s.renderer, &*b.clip);
    else SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_RenderGeometry(s.renderer, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()), nullptr, 0);
    b.vertices.clear();
}

void BeginBatch(SDL_Texture* texture, const Clip& clip) {
    auto& b = CurrentBatch();
    if (b.texture != texture || !SameClip(b.clip, clip)) {
        Flush();
        b.texture = texture;
        b.clip = clip;
        b.textureWidth = b.textureHeight = 1;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &b.textureWidth, &b.textureHeight);
    }
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// The software rasteriser multiplies a triangle's doubled area by its texel coordinates in 32-bit
// integers; past about 2^31 that overflows and it reads outside the texture (a crash). Big triangles
// are cut in four until the product is well below that. Small ones, the usual case, pass through.
void Emit(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int tw, int th,
          int depth) {
    const float area = std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                 (c.position.x - a.position.x) * (b.position.y - a.position.y));
    float texel = 1;
    for (const SDL_Vertex* v : {&a, &b, &c})
        texel = std::max({texel, std::fabs(v->tex_coord.x) * tw, std::fabs(v->tex_coord.y) * th});
    if (depth < 10 && area * texel > static_cast<float>(1 << 26)) {
        const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
        Emit(out, a, ab, ca, tw, th, depth + 1);
        Emit(out, ab, b, bc, tw, th, depth + 1);
        Emit(out, ca, bc, c, tw, th, depth + 1);
        Emit(out, ab, bc, ca, tw, th, depth + 1);
        return;
    }
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Maps points of a world (or of the screen, for overlay canvases) onto the surface being drawn:
// x right, y down from the top row.
struct Projector {
    const Camera* camera = nullptr;  // null: world points are screen pixels
    bool linear = true;
    Matrix4x4 worldToSurface;
    float height = 0;

    static Projector Overlay(float surfaceHeight) {
        Projector p;
        p.height = surfaceHeight;
        p.worldToSurface.m[1][1] = -1;
        p.worldToSurface.m[1][3] = surfaceHeight;
        return p;
    }

    static Projector ForCamera(const Camera* camera, float surfaceHeight) {
        Projector p = Overlay(surfaceHeight);
        p.camera = camera;
        p.linear = camera->Orthographic();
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
};

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Draws an upright rectangle of one colour as a fill or a copy, which the software renderer does
// several times faster than two triangles. Six vertices (a, b, c), (c, d, a) as graphics emit
// quads; false, and nothing drawn, when they are anything else.
bool DrawAsRectangle(const SDL_Vertex* q, SDL_Texture* texture, const Clip& clip) {
    if (!SameVertex(q[3], q[2]) || !SameVertex(q[5], q[0])) return false;
    const SDL_Vertex* corners[4] = {&q[0], &q[1], &q[2], &q[4]};
    for (int k = 1; k < 4; ++k)
        if (!SameColor(corners[k]->color, corners[0]->color)) return false;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const auto* v : corners) {
        x0 = std::min(x0, v->position.x);
        x1 = std::max(x1, v->position.x);
        y0 = std::min(y0, v->position.y);
        y1 = std::max(y1, v->position.y);
    }
    if (x1 - x0 < 0.01f || y1 - y0 < 0.01f) return false;
    // Every corner on the box, the four distinct, texture coordinates changing along one axis each.
    float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
    int seen = 0;
    for (const auto* v : corners) {
        const bool left = std::fabs(v->position.x - x0) < 1e-3f, right = std::fabs(v->position.x - x1) < 1e-3f;
        const bool top = std::fabs(v->position.y - y0) < 1e-3f, bottom = std::fabs(v->position.y - y1) < 1e-3f;
        if (left == right || top == bottom) return false;
        seen |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
        (left ? uLeft : uRight) = v->tex_coord.x;
        (top ? vTop : vBottom) = v->tex_coord.y;
    }
    if (seen != 0xF) return false;
    for (const auto* v : corners) {
        const bool left = std::fabs(v->position.x - x0) < 1e-3f, top = std::fabs(v->position.y - y0) < 1e-3f;
        if (v->tex_coord.x != (left ? uLeft : uRight) || v->tex_coord.y != (top ? vTop : vBottom)) return false;
    }
    auto& s = State();
    const SDL_Color c = q[0].color;
    if (c.a == 0) return true;
    // Whole pixels, edges rounded on their own, so that neighbouring slices meet without a seam.
    const float rx0 = std::round(x0), ry0 = std::round(y0), rx1 = std::round(x1), ry1 = std::round(y1);
    if (rx1 <= rx0 || ry1 <= ry0) return true;
    const SDL_FRect dst{rx0, ry0, rx1 - rx0, ry1 - ry0};
    if (texture == s.white) {
        Flush();
        if (clip) SDL_RenderSetClipRect(s.renderer, &*clip);
        else SDL_RenderSetClipRect(s.renderer, nullptr);
        SDL_SetRenderDrawBlendMode(s.renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(s.renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(s.renderer, &dst);
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
        return true;
    }
    // Mirrored pictures take the triangle path: the renderer's mirrored copy goes through a spare surface.
    if (!(uLeft < uRight) || !(vTop < vBottom)) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const int sx0 = static_cast<int>(std::lround(uLeft * tw)), sx1 = static_cast<int>(std::lround(uRight * tw));
    const int sy0 = static_cast<int>(std::lround(vTop * th)), sy1 = static_cast<int>(std::lround(vBottom * th));
    if (sx0 < 0 || sy0 < 0 || sx1 > tw || sy1 > th || sx1 <= sx0 || sy1 <= sy0) return false;
    Flush();
    if (clip) SDL_RenderSetClipRect(s.renderer, &*clip);
    else SDL_RenderSetClipRect(s.renderer, nullptr);
    const auto opaque = s.opaque.find(texture);
    const bool solid = c.a == 255 && opaque != s.opaque.end() && opaque->second;
    SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    SDL_RenderCopyF(s.renderer, texture, &src, &dst);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return true;
}

// The triangles of a mesh in `localToWorld` space, tinted by `alpha`: upright one-colour quads as
// fills and copies, everything else into the current batch of triangles.
template <class Vertex>
void AddTriangles(const std::vector<Vertex>& triangles, const Matrix4x4& localToWorld, const Projector& projector,
                  SDL_Texture* texture, const Clip& clip, float alpha, const Color32* tintOverride = nullptr) {
    if (triangles.empty()) return;
    const Matrix4x4 m = projector.linear ? projector.worldToSurface * localToWorld : localToWorld;
    const size_t count = triangles.size() - triangles.size() % 3;
    static std::vector<SDL_Vertex> projected;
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
        SDL_Vertex& v = projected[i];
        v.position = {p.x, p.y};
        v.color = {c.r, c.g, c.b, static_cast<Uint8>(std::lround(c.a * alpha))};
        if constexpr (requires(const Vertex& x) { x.uv0; }) v.tex_coord = {src.uv0.x, 1 - src.uv0.y};
        else v.tex_coord = {src.uv.x, 1 - src.uv.y};
    }
    for (size_t i = 0; i < count;) {
        if (projector.linear && i + 6 <= count && DrawAsRectangle(&projected[i], texture, clip)) {
            i += 6;
            continue;
        }
        const SDL_Vertex* v = &projected[i];
        const bool hidden = behind[i] || behind[i + 1] || behind[i + 2];
        i += 3;
        if (hidden) continue;
        const float area = (v[1].position.x - v[0].position.x) * (v[2].position.y - v[0].position.y) -
                           (v[2].position.x - v[0].position.x) * (v[1].position.y - v[0].position.y);
        if (std::fabs(area) < 1e-6f) continue;  // tags and spaces of texts
        if (v[0].color.a == 0 && v[1].color.a == 0 && v[2].color.a == 0) continue;
        BeginBatch(texture, clip);
        const auto& batch = CurrentBatch();
        Emit(CurrentBatch().vertices, v[0], v[1], v[2], batch.textureWidth, batch.textureHeight, 0);
    }
}

Vector2 ProjectPoint(const Matrix4x4& localToWorld, const Projector& projector, Vector3 local) {
    if (projector.linear) {
        const Vector3 p = (projector.worldToSurface * localToWorld).MultiplyPoint3x4(local);
        return {p.x, p.y};
    }
    const Vector3 screen = projector.camera->WorldToScreenPoint(localToWorld.MultiplyPoint3x4(local));
    return {screen.x, projector.height - screen.y};
}

// Surface pixels covered by a local rectangle, clipped to the target; empty when nothing is left.
SDL_Rect SurfaceBounds(const Rect& local, const Matrix4x4& localToWorld, const Projector& projector) {
    const Vector3 corners[4] = {{local.xMin(), local.yMin(), 0}, {local.xMin(), local.yMax(), 0},
                                {local.xMax(), local.yMax(), 0}, {local.xMax(), local.yMin(), 0}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& c : corners) {
        const Vector2 p = ProjectPoint(localToWorld, projector, c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    auto& s = State();
    const int ix0 = std::clamp(static_cast<int>(std::floor(x0 + 0.5f)), 0, s.targetWidth);
    const int iy0 = std::clamp(static_cast<int>(std::floor(y0 + 0.5f)), 0, s.targetHeight);
    const int ix1 = std::clamp(static_cast<int>(std::floor(x1 + 0.5f)), 0, s.targetWidth);
    const int iy1 = std::clamp(static_cast<int>(std::floor(y1 + 0.5f)), 0, s.targetHeight);
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

SDL_Rect Intersect(const Clip& clip, const SDL_Rect& r) {
    if (!clip) return r;
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&*clip, &r, &out)) return {r.x, r.y, 0, 0};
    return out;
}

Vector2 PixelSize(const Rect& local, const Matrix4x4& localToWorld, const Projector& projector) {
    const Vector2 bl = ProjectPoint(localToWorld, projector, {local.xMin(), local.yMin(), 0});
    const Vector2 tl = ProjectPoint(localToWorld, projector, {local.xMin(), local.yMax(), 0});
    const Vector2 br = ProjectPoint(localToWorld, projector, {local.xMax(), local.yMin(), 0});
    return {Vector2::Distance(bl, br), Vector2::Distance(bl, tl)};
}

// The drawing-side texture for a graphic or mesh: its own picture, placeholder art at its size on
// screen, or plain white.
SDL_Texture* PictureFor(const std::shared_ptr<const Texture>& texture, const std::string& placeholder, const Rect& artRect,
                        const Matrix4x4& localToWorld, const Projector& projector) {
    if (!placeholder.empty()) {
        const Vector2 size = PixelSize(artRect, localToWorld, projector);
        if (size.x < 0.5f || size.y < 0.5f) return nullptr;
        auto art = PlaceholderArt::Get(placeholder, static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y)));
        return Upload(*art);
    }
    if (texture) return Upload(*texture);
    return State().white;
}

// ---- Canvases -----------------------------------------------------------------------------------

struct CanvasWalk {
    const Projector& projector;
    int depth = 0;
};

void DrawGraphic(Graphic* graphic, const Matrix4x4& m, const Projector& projector, const Clip& clip, float alpha,
                 const Color32* tint = nullptr) {
    const auto& mesh = graphic->Mesh();
    if (mesh.empty()) return;
    std::string placeholder;
    Rect artRect;
    const bool art = graphic->PlaceholderArt(placeholder, artRect);
    SDL_Texture* texture = PictureFor(art ? nullptr : graphic->MainTexture(), art ? placeholder : std::string(), artRect, m,
                                      projector);
    if (!texture) return;
    AddTriangles(mesh, m, projector, texture, clip, alpha, tint);
}

bool RectangularMask(Graphic* graphic, const Matrix4x4& m) {
    // A plain image or raw image without a picture, unrotated on screen: clipping to its bounds is the
    // same as cutting by its alpha, and far cheaper.
    const bool plain = (dynamic_cast<Image*>(graphic) && !static_cast<Image*>(graphic)->OverrideSprite()) ||
                       (dynamic_cast<RawImage*>(graphic) && !static_cast<RawImage*>(graphic)->GetTexture());
    return plain && std::fabs(m.m[0][1]) < 1e-5f && std::fabs(m.m[1][0]) < 1e-5f && graphic->GetColor().a >= 0.999f;
}

void SetTarget(SDL_Texture* target) { SDL_SetRenderTarget(State().renderer, target); }

void WalkCanvas(GameObject* object, const GameObject* canvasObject, const Matrix4x4& parentMatrix, const Rect& parentRect,
                float alpha, const Clip& clip, CanvasWalk& walk);

// Draws the children of a masking object into a layer, then keeps of it only what the mask
// graphic covers, weighted by the graphic's alpha.
void DrawMasked(GameObject* object, const GameObject* canvasObject, Graphic* maskGraphic, const Matrix4x4& m,
                const Rect& rect, float alpha, const Clip& clip, CanvasWalk& walk, SDL_Texture* outerTarget) {
    auto& s = State();
    const SDL_Rect box = Intersect(clip, SurfaceBounds(maskGraphic->GetRectTransform()->GetRect(), m, walk.projector));
    if (box.w <= 0 || box.h <= 0) return;
    Flush();
    const size_t level = static_cast<size_t>(s.maskDepth);
    SDL_Texture* layer = TargetOf(s.layers, level, s.targetWidth, s.targetHeight);
    SDL_Texture* stencil = TargetOf(s.stencils, level, s.targetWidth, s.targetHeight);
    if (!layer || !stencil) return;

    ++s.maskDepth;
    SetTarget(layer);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 0);
    SDL_RenderSetClipRect(s.renderer, &box);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(s.renderer, &box);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    const Clip inner = box;
    for (const auto& child : object->Children()) WalkCanvas(child.get(), canvasObject, m, rect, alpha, inner, walk);
    Flush();
    std::vector<Uint8> content(static_cast<size_t>(box.w) * box.h * 4);
    SDL_RenderReadPixels(s.renderer, &box, SDL_PIXELFORMAT_RGBA32, content.data(), box.w * 4);

    SetTarget(stencil);
    SDL_RenderSetClipRect(s.renderer, &box);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(s.renderer, &box);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    DrawGraphic(maskGraphic, m, walk.projector, inner, 1.0f);
    Flush();
    std::vector<Uint8> shape(content.size());
    SDL_RenderReadPixels(s.renderer, &box, SDL_PIXELFORMAT_RGBA32, shape.data(), box.w * 4);
    --s.maskDepth;

    // The layer holds premultiplied colour (drawn over transparent black); the result is plain. As
    // in the engine family, the mask is a stencil: wherever its graphic shows at all, children show.
    for (size_t i = 0; i < content.size(); i += 4) {
        const unsigned a = content[i + 3];
        const unsigned keep = shape[i + 3] > 0 ? a : 0;
        if (a == 0 || keep == 0) {
            content[i] = content[i + 1] = content[i + 2] = content[i + 3] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k) content[i + k] = static_cast<Uint8>(std::min(255u, content[i + k] * 255u / a));
        content[i + 3] = static_cast<Uint8>(keep);
    }
    if (!s.composed || s.composedWidth < box.w || s.composedHeight < box.h) {
        if (s.composed) SDL_DestroyTexture(s.composed);
        s.composedWidth = std::max(s.composedWidth, box.w);
        s.composedHeight = std::max(s.composedHeight, box.h);
        s.composed = CreateTexture(s.composedWidth, s.composedHeight, SDL_TEXTUREACCESS_STREAMING);
    }
    SetTarget(outerTarget);
    if (!s.composed) return;
    SDL_Rect source{0, 0, box.w, box.h};
    SDL_UpdateTexture(s.composed, &source, content.data(), box.w * 4);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_RenderCopy(s.renderer, s.composed, &source, &box);
}

SDL_Texture* CurrentTarget() { return SDL_GetRenderTarget(State().renderer); }

void WalkCanvas(GameObject* object, const GameObject* canvasObject, const Matrix4x4& parentMatrix, const Rect& parentRect,
                float alpha, const Clip& clip, CanvasWalk& walk) {
    if (object->IsDestroyed() || !object->ActiveInHierarchy()) return;
    if (object != canvasObject)
        for (auto* c : object->GetComponents<Canvas>())
            if (!c->Enabled() || c->OverrideSorting()) return;  // hidden, or drawn in its own place

    Transform* t = object->GetTransform();
    auto* rt = dynamic_cast<RectTransform*>(t);
    const Vector3 position = rt ? rt->LocalPositionIn(parentRect) : t->LocalPosition();
    const Matrix4x4 m = parentMatrix * Matrix4x4::TRS(position, t->LocalRotation(), t->LocalScale());
    const Rect rect = rt ? rt->RectIn(parentRect) : Rect{};

    for (auto* group : object->GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    if (alpha <= 0) {
        // Nothing below shows, but graphics still count for the draw order.
        return;
    }

    Mask* mask = nullptr;
    for (auto* candidate : object->GetComponents<Mask>())
        if (candidate->MaskEnabled()) mask = candidate;
    Graphic* maskGraphic = mask ? mask->GetGraphic() : nullptr;

    for (auto* graphic : object->GetComponents<Graphic>()) {
        if (!graphic->IsActiveAndEnabled()) continue;
        graphic->SetDepth(walk.depth++);
        if (graphic == maskGraphic && !mask->ShowMaskGraphic()) continue;
        DrawGraphic(graphic, m, walk.projector, clip, alpha);
    }

    Clip childClip = clip;
    for (auto* rectMask : object->GetComponents<RectMask2D>()) {
        if (!rectMask->IsActiveAndEnabled()) continue;
        childClip = Intersect(childClip, SurfaceBounds(rectMask->ClipRect(), m, walk.projector));
    }
    if (childClip && (childClip->w <= 0 || childClip->h <= 0)) return;

    if (maskGraphic) {
        if (RectangularMask(maskGraphic, m)) {
            childClip = Intersect(childClip, SurfaceBounds(maskGraphic->GetRectTransform()->GetRect(), m, walk.projector));
            if (childClip->w <= 0 || childClip->h <= 0) return;
        } else {
            DrawMasked(object, canvasObject, maskGraphic, m, rect, alpha, childClip, walk, CurrentTarget());
            return;
        }
    }
    const auto children = object->Children();  // a rebuild may not change the tree, but be safe
    for (const auto& child : children) WalkCanvas(child.get(), canvasObject, m, rect, alpha, childClip, walk);
}

void DrawCanvas(Canvas* canvas, const Projector& projector) {
    GameObject* object = canvas->GetGameObject();
    Transform* parent = object->GetTransform()->Parent();
    const Matrix4x4 start = parent ? parent->LocalToWorldMatrix() : Matrix4x4::identity();
    auto* parentRt = dynamic_cast<RectTransform*>(parent);
    const Rect parentRect = parentRt ? parentRt->GetRect() : Rect{};
    const float alpha = parent ? CanvasGroup::AlphaFor(parent->GetGameObject()) : 1.0f;
    CanvasWalk walk{projector};
    WalkCanvas(object, object, start, parentRect, alpha, std::nullopt, walk);
    Flush();
}

struct CanvasEntry { Canvas* canvas; int layer; int order; size_t index; };

void SortCanvases(std::vector<CanvasEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
}

int renderOrder = 0;

void DrawCanvasList(std::vector<CanvasEntry>& entries, const Projector& projector) {
    SortCanvases(entries);
    for (auto& e : entries) {
        e.canvas->SetRenderOrder(renderOrder++);
        DrawCanvas(e.canvas, projector);
    }
}

// ---- Cameras -----------------------------------------------------------------------------------

void ClearRect(const Rect& pixelRect, Color color, bool opaque) {
    auto& s = State();
    Flush();
    SDL_Rect r{static_cast<int>(pixelRect.x), s.targetHeight - static_cast<int>(pixelRect.yMax()),
               static_cast<int>(pixelRect.width), static_cast<int>(pixelRect.height)};
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, Byte(color.r), Byte(color.g), Byte(color.b), opaque ? 255 : Byte(color.a));
    SDL_RenderFillRect(s.renderer, &r);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
}

void DrawCameraPass(Camera* camera, const std::vector<Canvas*>& batches) {
    auto& s = State();
    const bool toTexture = camera->TargetTexture() != nullptr;
    const Projector projector = Projector::ForCamera(camera, static_cast<float>(s.targetHeight));
    if (camera->ClearFlags() == CameraClearFlags::SolidColor || camera->ClearFlags() == CameraClearFlags::Skybox)
        ClearRect(camera->PixelRect(), camera->BackgroundColor(), !toTexture);

    // World renderers: sorting layer, order, farther first, then hierarchy order.
    struct Item { WorldRenderer* renderer; int layer; int order; float distance; size_t index; };
    std::vector<Item> items;
    const auto renderers = FindObjectsOfType<WorldRenderer>();
    const Transform* view = camera->GetTransform();
    const Vector3 forward = view->Rotation() * Vector3::forward();
    for (size_t i = 0; i < renderers.size(); ++i) {
        WorldRenderer* r = renderers[i];
        if (!r->IsActiveAndEnabled() || !camera->Sees(r->GetGameObject()->Layer())) continue;
        const float distance = Vector3::Dot(r->GetTransform()->Position() - view->Position(), forward);
        items.push_back({r, SortingLayer::GetLayerValueFromName(r->SortingLayerName()), r->SortingOrder(), distance, i});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.index < b.index;
    });
    RenderMesh mesh;
    for (const auto& item : items) {
        mesh.Clear();
        item.renderer->BuildMesh(mesh);
        if (mesh.triangles.empty()) continue;
        const Matrix4x4 m = item.renderer->GetTransform()->LocalToWorldMatrix();
        SDL_Texture* texture = PictureFor(mesh.texture, mesh.placeholder, mesh.placeholderRect, m, projector);
        if (texture) AddTriangles(mesh.triangles, m, projector, texture, std::nullopt, 1.0f);
    }
    Flush();

    std::vector<CanvasEntry> entries;
    for (size_t i = 0; i < batches.size(); ++i) {
        Canvas* c = batches[i];
        const Canvas* root = c->RootCanvas();
        const bool mine = (root->GetRenderMode() == RenderMode::ScreenSpaceCamera && root->WorldCamera() == camera) ||
                          root->GetRenderMode() == RenderMode::WorldSpace;
        if (!mine || !camera->Sees(c->GetGameObject()->Layer())) continue;
        entries.push_back({c, c->EffectiveSortingLayer(), c->EffectiveSortingOrder(), i});
    }
    DrawCanvasList(entries, projector);
}

void RenderCameraInto(Camera* camera, const std::vector<Canvas*>& batches) {
    auto& s = State();
    auto target = camera->TargetTexture();
    if (!target) {
        DrawCameraPass(camera, batches);
        return;
    }
    if (target->Width() <= 0 || target->Height() <= 0) return;
    Flush();
    SDL_Texture* previous = CurrentTarget();
    const int oldW = s.targetWidth, oldH = s.targetHeight;
    size_t slot = 0;
    while (slot < s.targets.size() && s.targets[slot].texture &&
           !(s.targets[slot].width == target->Width() && s.targets[slot].height == target->Height()))
        ++slot;
    SDL_Texture* texture = TargetOf(s.targets, slot, target->Width(), target->Height());
    if (!texture) return;
    SetTarget(texture);
    s.targetWidth = target->Width();
    s.targetHeight = target->Height();
    DrawCameraPass(camera, batches);
    Flush();
    std::vector<Uint8> pixels(static_cast<size_t>(target->Width()) * target->Height() * 4);
    SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), target->Width() * 4);
    target->StoreFrame(pixels.data(), target->Width() * 4);
    SetTarget(previous);
    s.targetWidth = oldW;
    s.targetHeight = oldH;
}

// ---- The window --------------------------------------------------------------------------------

Vector2 WindowToScreen(int x, int y) {
    auto& s = State();
    const float k = s.windowScale > 0 ? s.windowScale : 1;
    return {x / k, static_cast<float>(Renderer::Height()) - y / k};
}

KeyCode KeyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        default: return KeyCode::None;
    }
}

void PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: Runtime::RequestQuit(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events say it
                const Vector2 p = WindowToScreen(event.button.x, event.button.y);
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                if (event.button.button == SDL_BUTTON_LEFT) {
                    if (down) Input::PointerDown(p);
                    else Input::PointerUp(p);
                } else {
                    Input::MouseMove(p);
                    Input::MouseButton(event.button.button == SDL_BUTTON_RIGHT ? 1 : 2, down);
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                const Vector2 p = WindowToScreen(event.motion.x, event.motion.y);
                if (event.motion.state & SDL_BUTTON_LMASK) Input::PointerMove(p);
                else Input::MouseMove(p);
                break;
            }
            case SDL_MOUSEWHEEL: Input::Scroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)}); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vector2 p{event.tfinger.x * Renderer::Width(), (1 - event.tfinger.y) * Renderer::Height()};
                const int finger = static_cast<int>(event.tfinger.fingerId & 0xFFFF) + 1;
                if (event.type == SDL_FINGERDOWN) Input::TouchDown(finger, p);
                else if (event.type == SDL_FINGERMOTION) Input::TouchMove(finger, p);
                else Input::TouchUp(finger, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.repeat == 0)
                    if (KeyCode k = KeyFor(event.key.keysym.sym); k != KeyCode::None) Input::Key(k, event.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: Input::TypeText(event.text.text); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Runtime::SendApplicationFocus(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Runtime::SendApplicationFocus(false);
                break;
            default: break;
        }
    }
}

void FlushSurface() {
    auto& s = State();
    if (s.renderer) SDL_RenderFlush(s.renderer);
}

void RenderHook() { Renderer::RenderFrame(); }

}  // namespace

RenderBackend Renderer::Open(RenderBackend wanted, int width, int height, const std::string& title) {
    auto& s = State();
    if (s.open) Close();
    if (width < 1 || height < 1) {
        Log::Error("Renderer: refused a screen of " + std::to_string(width) + " x " + std::to_string(height));
        width = Screen::kDefaultWidth;
        height = Screen::kDefaultHeight;
    }
    if (Screen::Width() != width || Screen::Height() != height) Screen::Configure(width, height, Screen::Dpi());
    if (wanted == RenderBackend::Window) {
        bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        if (hasDisplay && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            // A tall phone screen may not fit the desktop: show it smaller, keep its pixels.
            s.windowScale = 1;
            SDL_DisplayMode mode;
            if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 && mode.w > 0)
                s.windowScale = std::min({1.0f, 0.9f * mode.h / height, 0.9f * mode.w / width});
            const int ww = std::max(1, static_cast<int>(std::lround(width * s.windowScale)));
            const int wh = std::max(1, static_cast<int>(std::lround(height * s.windowScale)));
            s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, 0);
            if (!s.window) Log::Warning(std::string("Renderer: no window, running headless: ") + SDL_GetError());
            else SDL_StartTextInput();
        } else {
            Log::Info("Renderer: no display, running headless");
        }
    }
    s.backend = s.window ? RenderBackend::Window : RenderBackend::Headless;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error(std::string("Renderer: fonts unavailable: ") + TTF_GetError());
    s.canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    s.renderer = s.canvas ? SDL_CreateSoftwareRenderer(s.canvas) : nullptr;
    if (!s.renderer) {
        Log::Error(std::string("Renderer: cannot create the drawing surface: ") + SDL_GetError());
        Close();
        return RenderBackend::Headless;
    }
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    s.white = CreateTexture(1, 1, SDL_TEXTUREACCESS_STATIC);
    const Uint8 white[4] = {255, 255, 255, 255};
    if (s.white) SDL_UpdateTexture(s.white, nullptr, white, 4);
    s.targetWidth = width;
    s.targetHeight = height;
    s.open = true;
    s.renderHook = Runtime::AddHook(FramePhase::Render, RenderHook);
    if (s.window) s.eventHook = Runtime::AddHook(FramePhase::FrameStart, PumpEvents, -100);
    return s.backend;
}

void Renderer::Close() {
    auto& s = State();
    if (s.renderHook) Runtime::RemoveHook(s.renderHook);
    if (s.eventHook) Runtime::RemoveHook(s.eventHook);
    s.renderHook = s.eventHook = 0;
    CurrentBatch().vertices.clear();
    CurrentBatch().texture = nullptr;
    for (auto& [id, entry] : s.textures)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    s.textures.clear();
    for (auto* list : {&s.targets, &s.layers, &s.stencils}) {
        for (auto& t : *list)
            if (t.texture) SDL_DestroyTexture(t.texture);
        list->clear();
    }
    if (s.composed) SDL_DestroyTexture(s.composed);
    s.composed = nullptr;
    s.composedWidth = s.composedHeight = 0;
    if (s.white) SDL_DestroyTexture(s.white);
    s.white = nullptr;
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.canvas) SDL_FreeSurface(s.canvas);
    if (s.window) {
        SDL_StopTextInput();
        SDL_DestroyWindow(s.window);
    }
    s.renderer = nullptr;
    s.canvas = nullptr;
    s.window = nullptr;
    s.drawers.clear();
    s.open = false;
    s.maskDepth = 0;
}

bool Renderer::IsOpen() { return State().open; }
RenderBackend Renderer::Backend() { return State().backend; }
int Renderer::Width() { return State().canvas ? State().canvas->w : 0; }
int Renderer::Height() { return State().canvas ? State().canvas->h : 0; }
std::uint64_t Renderer::FramesRendered() { return State().frames; }

int Renderer::AddDrawerFor(Ref<Object> owner, Drawer drawer) {
    auto& s = State();
    s.drawers.push_back({s.nextDrawer, std::move(owner), std::move(drawer)});
    return s.nextDrawer++;
}

void Renderer::RemoveDrawer(int id) { std::erase_if(State().drawers, [id](const DrawerEntry& d) { return d.id == id; }); }

void Renderer::SetClearColor(Color color) { State().clear = color; }

void Renderer::FillRect(const Rect& rect, Color color) {
    auto& s = State();
    if (!s.open) return;
    const Color32 c = Color32::From(color);
    const RenderVertex quad[6] = {{{rect.xMin(), rect.yMin(), 0}, c, {0, 0}}, {{rect.xMin(), rect.yMax(), 0}, c, {0, 1}},
                                  {{rect.xMax(), rect.yMax(), 0}, c, {1, 1}}, {{rect.xMax(), rect.yMax(), 0}, c, {1, 1}},
                                  {{rect.xMax(), rect.yMin(), 0}, c, {1, 0}}, {{rect.xMin(), rect.yMin(), 0}, c, {0, 0}}};
    const std::vector<RenderVertex> triangles(quad, quad + 6);
    AddTriangles(triangles, Matrix4x4::identity(), Projector::Overlay(static_cast<float>(s.targetHeight)), s.white,
                 std::nullopt, 1.0f);
    Flush();
}

void Renderer::DrawText(const std::string& utf8, Vector2 position, int pixelSize, Color color, bool centred) {
    auto& s = State();
    if (!s.open || utf8.empty() || pixelSize <= 0) return;
    TextGenerationSettings settings;
    settings.fontSize = pixelSize;
    settings.color = color;
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.textAnchor = centred ? TextAnchor::MiddleCenter : TextAnchor::LowerLeft;
    settings.generationExtents = {0, 0};
    settings.pivot = centred ? Vector2{0.5f, 0.5f} : Vector2{0, 0};
    TextGenerator generator;
    generator.Populate(utf8, settings);
    std::vector<RenderVertex> triangles;
    const auto& quads = generator.Vertices();
    for (size_t i = 0; i + 3 < quads.size(); i += 4)
        for (int k : {0, 1, 2, 2, 3, 0}) triangles.push_back(quads[i + static_cast<size_t>(k)]);
    SDL_Texture* atlas = Upload(*TextGenerator::AtlasTexture());
    AddTriangles(triangles, Matrix4x4::Translate({position.x, position.y, 0}),
                 Projector::Overlay(static_cast<float>(s.targetHeight)), atlas, std::nullopt, 1.0f);
    Flush();
}

void Renderer::RenderFrame() {
    auto& s = State();
    if (!s.open) return;
    ++s.frame;
    ++s.frames;
    renderOrder = 0;
    Canvas::ForceUpdateCanvases();
    SetTarget(nullptr);
    s.targetWidth = s.canvas->w;
    s.targetHeight = s.canvas->h;
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_SetRenderDrawColor(s.renderer, Byte(s.clear.r), Byte(s.clear.g), Byte(s.clear.b), 255);
    SDL_RenderClear(s.renderer);

    const auto batches = Canvas::BatchCanvases();
    for (Canvas* c : batches) c->SetRenderOrder(-1);
    for (Camera* camera : Camera::AllCameras()) RenderCameraInto(camera, batches);

    // Overlay canvases, and camera canvases without a camera, on top of every camera.
    std::vector<CanvasEntry> overlay;
    for (size_t i = 0; i < batches.size(); ++i) {
        Canvas* c = batches[i];
        const Canvas* root = c->RootCanvas();
        if (root->GetRenderMode() == RenderMode::WorldSpace) continue;
        if (root->GetRenderMode() == RenderMode::ScreenSpaceCamera && root->WorldCamera()) continue;
        overlay.push_back({c, c->EffectiveSortingLayer(), c->EffectiveSortingOrder(), i});
    }
    DrawCanvasList(overlay, Projector::Overlay(static_cast<float>(s.targetHeight)));

    auto drawers = s.drawers;
    bool dropped = false;
    for (const auto& d : drawers) {
        if (!d.owner) {
            dropped = true;
            continue;
        }
        d.drawer();
    }
    if (dropped) std::erase_if(s.drawers, [](const DrawerEntry& d) { return !d.owner; });
    Flush();
    SDL_RenderPresent(s.renderer);
    if (s.window) {
        SDL_Surface* target = SDL_GetWindowSurface(s.window);
        if (target) {
            SDL_BlitScaled(s.canvas, nullptr, target, nullptr);
            SDL_UpdateWindowSurface(s.window);
        }
    }
    EvictTextures();
}

void Renderer::RenderCamera(Camera* camera) {
    auto& s = State();
    if (!s.open) {
        Log::Error("Camera.Render: no renderer is open");
        return;
    }
    if (!camera) return;
    Canvas::ForceUpdateCanvases();
    RenderCameraInto(camera, Canvas::BatchCanvases());
    Flush();
    FlushSurface();
}

std::vector<Color32> Renderer::ReadScreen() {
    auto& s = State();
    std::vector<Color32> out;
    if (!s.open) return out;
    FlushSurface();
    const int w = s.canvas->w, h = s.canvas->h;
    out.resize(static_cast<size_t>(w) * h);
    SDL_LockSurface(s.canvas);
    const auto* bytes = static_cast<const Uint8*>(s.canvas->pixels);
    for (int row = 0; row < h; ++row) {
        const Uint8* src = bytes + static_cast<size_t>(h - 1 - row) * s.canvas->pitch;
        std::memcpy(out.data() + static_cast<size_t>(row) * w, src, static_cast<size_t>(w) * 4);
    }
    SDL_UnlockSurface(s.canvas);
    return out;
}

Color32 Renderer::PixelAt(int x, int y) {
    auto& s = State();
    if (!s.open || x < 0 || y < 0 || x >= s.canvas->w || y >= s.canvas->h) return {0, 0, 0, 0};
    FlushSurface();
    const auto* bytes = static_cast<const Uint8*>(s.canvas->pixels);
    const Uint8* p = bytes + static_cast<size_t>(s.canvas->h - 1 - y) * s.canvas->pitch + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
    auto& s = State();
    if (!s.open) {
        Log::Error("Renderer: no frame to save to " + file.string());
        return false;
    }
    const auto pixels = ReadScreen();
    return detail::SavePng(pixels.data(), s.canvas->w, s.canvas->h, file);
}

} // namespace engine
