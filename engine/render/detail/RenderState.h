#pragma once
// The renderer's one drawing surface and what lives on its drawing side, shared by the render
// sources only: the window and its surface, the texture cache, camera and mask targets.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/Surface.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::detail {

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
    Projector projector;                    // of the pass being drawn now
    std::uint64_t frames = 0;
    std::int64_t frame = 0;
    int maskDepth = 0;
};

RenderState& SurfaceState();

inline Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
inline SDL_Rect ToSdl(const PixelBox& box) { return {box.x, box.y, box.w, box.h}; }

// Texture cache (TextureCache.cpp).
SDL_Texture* CreateTexture(int w, int h, int access);
// The drawing-side copy of a texture, uploaded again when it changed.
SDL_Texture* Upload(const Texture& texture);
// Drops copies whose texture died or was not drawn for a while.
void EvictTextures();
// A render target of that size in slot `index` of `list`, made or remade as needed.
SDL_Texture* TargetOf(std::vector<TargetEntry>& list, size_t index, int w, int h);
// Every drawing-side texture and target, before the surface closes.
void ReleaseTextures();

void SetTarget(SDL_Texture* target);
SDL_Texture* CurrentTarget();
// Forgets the queued triangles without drawing them (the surface closes).
void DropBatch();

} // namespace engine::detail
