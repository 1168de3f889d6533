// Batches of triangles: projected triangles queue up while they share a picture and a clip and are
// drawn in one call; upright one-colour quads are drawn as fills and copies, which the software
// rasteriser does several times faster.
#include "engine/render/detail/RenderState.h"

#include <cstddef>

namespace engine::detail {
namespace {

static_assert(sizeof(SurfaceVertex) == sizeof(SDL_Vertex) && offsetof(SurfaceVertex, r) == offsetof(SDL_Vertex, color) &&
                  offsetof(SurfaceVertex, u) == offsetof(SDL_Vertex, tex_coord),
              "projected vertices are handed to the drawing library as they are");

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

void SetClip(const Clip& clip) {
    auto& s = SurfaceState();
    if (clip) {
        const SDL_Rect r = ToSdl(*clip);
        SDL_RenderSetClipRect(s.renderer, &r);
    } else {
        SDL_RenderSetClipRect(s.renderer, nullptr);
    }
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
    auto& s = SurfaceState();
    const SDL_Color c = q[0].color;
    if (c.a == 0) return true;
    // Whole pixels, edges rounded on their own, so that neighbouring slices meet without a seam.
    const float rx0 = std::round(x0), ry0 = std::round(y0), rx1 = std::round(x1), ry1 = std::round(y1);
    if (rx1 <= rx0 || ry1 <= ry0) return true;
    const SDL_FRect dst{rx0, ry0, rx1 - rx0, ry1 - ry0};
    if (texture == s.white) {
        Flush();
        SetClip(clip);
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
    SetClip(clip);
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


}  // namespace

void Flush() {
    auto& s = SurfaceState();
    auto& b = CurrentBatch();
    if (b.vertices.empty()) return;
    SetClip(b.clip);
    SDL_RenderGeometry(s.renderer, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()), nullptr, 0);
    b.vertices.clear();
}

void DropBatch() {
    CurrentBatch().vertices.clear();
    CurrentBatch().texture = nullptr;
}

void SubmitTriangles(const SurfaceVertex* vertices, const char* behind, size_t count, SurfaceTexture texture,
                     const Clip& clip, bool linear) {
    const auto* projected = reinterpret_cast<const SDL_Vertex*>(vertices);
    for (size_t i = 0; i + 3 <= count;) {
        if (linear && i + 6 <= count && DrawAsRectangle(&projected[i], texture, clip)) {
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
        auto& batch = CurrentBatch();
        Emit(batch.vertices, v[0], v[1], v[2], batch.textureWidth, batch.textureHeight, 0);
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
PixelBox SurfaceBounds(const Rect& local, const Matrix4x4& localToWorld, const Projector& projector) {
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
    auto& s = SurfaceState();
    const int ix0 = std::clamp(static_cast<int>(std::floor(x0 + 0.5f)), 0, s.targetWidth);
    const int iy0 = std::clamp(static_cast<int>(std::floor(y0 + 0.5f)), 0, s.targetHeight);
    const int ix1 = std::clamp(static_cast<int>(std::floor(x1 + 0.5f)), 0, s.targetWidth);
    const int iy1 = std::clamp(static_cast<int>(std::floor(y1 + 0.5f)), 0, s.targetHeight);
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

PixelBox Intersect(const Clip& clip, const PixelBox& box) {
    if (!clip) return box;
    const SDL_Rect a = ToSdl(*clip), b = ToSdl(box);
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) return {box.x, box.y, 0, 0};
    return {out.x, out.y, out.w, out.h};
}

} // namespace engine::detail
