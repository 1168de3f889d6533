// The renderer's public face: opening and closing the drawing surface, drawing a frame pass by pass
// in the one order of DrawList, drawers, and reading the frame back. The jobs behind it live in
// detail/: the texture cache, batches of triangles, mask layers, camera passes and the window.
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextGenerator.h"
#include "engine/render/detail/CameraPass.h"
#include "engine/render/detail/RenderState.h"
#include "engine/render/detail/SurfaceIO.h"
#include "engine/render/detail/Window.h"

#include <SDL_ttf.h>

#include <cstring>

namespace engine {
namespace {

using namespace detail;

// SDL queues draw commands, so the canvas memory may lag behind them; whatever reads
// s.canvas->pixels directly has to call this first.
void FlushSurface() {
    auto& s = SurfaceState();
    if (s.renderer) SDL_RenderFlush(s.renderer);
}

void RenderHook() { Renderer::RenderFrame(); }

void PrepareBatches() {
    if (auto* source = DrawList::Source()) source->Prepare();
}

}  // namespace

// Returns the back end actually obtained, which may differ from `wanted`. Opening while already
// open closes first, and that also drops the registered drawers, so they have to be added again
// afterwards.
RenderBackend Renderer::Open(RenderBackend wanted, int width, int height, const std::string& title) {
    auto& s = SurfaceState();
    if (s.open) Close();
    // One bad side replaces both: 0 x 600 opens at the default width and the default height.
    if (width < 1 || height < 1) {
        Log::Error("Renderer: refused a screen of " + std::to_string(width) + " x " + std::to_string(height));
        width = Screen::kDefaultWidth;
        height = Screen::kDefaultHeight;
    }
    if (Screen::Width() != width || Screen::Height() != height) Screen::Configure(width, height, Screen::Dpi());
    if (wanted == RenderBackend::Window) OpenWindow(width, height, title);
    // Judged by the window that exists, not by the request, so a window that could not be opened
    // leaves the headless back end running on the same canvas.
    s.backend = s.window ? RenderBackend::Window : RenderBackend::Headless;
    // A font failure is only logged; the surface still opens and everything but text can be drawn.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error(std::string("Renderer: fonts unavailable: ") + TTF_GetError());
    s.canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    s.renderer = s.canvas ? SDL_CreateSoftwareRenderer(s.canvas) : nullptr;
    if (!s.renderer) {
        Log::Error(std::string("Renderer: cannot create the drawing surface: ") + SDL_GetError());
        // Close checks each handle before releasing it, so it can also clean up this half-opened
        // state, where the canvas may exist without its renderer and no hook is registered yet.
        Close();
        return RenderBackend::Headless;
    }
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    // One opaque white pixel lets plain colours use the textured triangle path: white multiplied
    // by the vertex colour is that colour.
    s.white = CreateTexture(1, 1, SDL_TEXTUREACCESS_STATIC);
    const Uint8 white[4] = {255, 255, 255, 255};
    if (s.white) SDL_UpdateTexture(s.white, nullptr, white, 4);
    s.targetWidth = width;
    s.targetHeight = height;
    s.projector = Projector::Overlay(static_cast<float>(height));
    s.open = true;
    s.renderHook = Runtime::AddHook(FramePhase::Render, RenderHook);
    if (s.window) s.eventHook = Runtime::AddHook(FramePhase::FrameStart, PumpEvents, -100);
    return s.backend;
}

// Can be called repeatedly or after a failed Open. The order matters: waiting triangles are
// discarded before their textures go, textures are released while their renderer still lives, and
// the renderer is destroyed before the canvas it draws into.
void Renderer::Close() {
    auto& s = SurfaceState();
    if (s.renderHook) Runtime::RemoveHook(s.renderHook);
    if (s.eventHook) Runtime::RemoveHook(s.eventHook);
    // Zero means no hook, so a second Close does not remove an id twice.
    s.renderHook = s.eventHook = 0;
    DropBatch();
    ReleaseTextures();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.canvas) SDL_FreeSurface(s.canvas);
    CloseWindow();
    s.renderer = nullptr;
    s.canvas = nullptr;
    s.drawers.clear();
    s.open = false;
    s.maskDepth = 0;
}

bool Renderer::IsOpen() { return SurfaceState().open; }
RenderBackend Renderer::Backend() { return SurfaceState().backend; }
int Renderer::Width() { return SurfaceState().canvas ? SurfaceState().canvas->w : 0; }
int Renderer::Height() { return SurfaceState().canvas ? SurfaceState().canvas->h : 0; }
std::uint64_t Renderer::FramesRendered() { return SurfaceState().frames; }

// Ids come from a counter that Close leaves alone, so an old id cannot remove a drawer added after
// reopening.
int Renderer::AddDrawerFor(Ref<Object> owner, Drawer drawer) {
    auto& s = SurfaceState();
    s.drawers.push_back({s.nextDrawer, std::move(owner), std::move(drawer)});
    return s.nextDrawer++;
}

void Renderer::RemoveDrawer(int id) { std::erase_if(SurfaceState().drawers, [id](const DrawerEntry& d) { return d.id == id; }); }

void Renderer::SetClearColor(Color color) { SurfaceState().clear = color; }

void Renderer::FillRect(const Rect& rect, Color color) {
    auto& s = SurfaceState();
    if (!s.open) return;
    const Color32 c = Color32::From(color);
    // Two triangles that share the diagonal from bottom-left to top-right, in the fixed vertex
    // order of the drawing path.
    const RenderVertex quad[6] = {{{rect.xMin(), rect.yMin(), 0}, c, {0, 0}}, {{rect.xMin(), rect.yMax(), 0}, c, {0, 1}},
                                  {{rect.xMax(), rect.yMax(), 0}, c, {1, 1}}, {{rect.xMax(), rect.yMax(), 0}, c, {1, 1}},
                                  {{rect.xMax(), rect.yMin(), 0}, c, {1, 0}}, {{rect.xMin(), rect.yMin(), 0}, c, {0, 0}}};
    const std::vector<RenderVertex> triangles(quad, quad + 6);
    AddTriangles(triangles, Matrix4x4::identity(), Projector::Overlay(static_cast<float>(s.targetHeight)), s.white,
                 std::nullopt, 1.0f);
    Flush();
}

void Renderer::DrawText(const std::string& utf8, Vector2 position, int pixelSize, Color color, bool centred) {
    auto& s = SurfaceState();
    if (!s.open || utf8.empty() || pixelSize <= 0) return;
    TextGenerationSettings settings;
    settings.fontSize = pixelSize;
    settings.color = color;
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.textAnchor = centred ? TextAnchor::MiddleCenter : TextAnchor::LowerLeft;
    // With an empty box and overflow both ways nothing wraps or is cut, and the text is laid out
    // around the origin alone. The translation below then moves that origin to `position`, so the
    // anchor decides whether it is the centre or the bottom-left corner.
    settings.generationExtents = {0, 0};
    settings.pivot = centred ? Vector2{0.5f, 0.5f} : Vector2{0, 0};
    TextGenerator generator;
    generator.Populate(utf8, settings);
    std::vector<RenderVertex> triangles;
    const auto& quads = generator.Vertices();
    // The generator gives four corners a glyph; the indices 0 1 2, 2 3 0 split each quad into two
    // triangles, so 8 vertices become 12.
    for (size_t i = 0; i + 3 < quads.size(); i += 4)
        for (int k : {0, 1, 2, 2, 3, 0}) triangles.push_back(quads[i + static_cast<size_t>(k)]);
    // Uploaded after Populate, so that glyphs rasterised for this very text are already in the
    // atlas.
    SDL_Texture* atlas = Upload(*TextGenerator::AtlasTexture());
    AddTriangles(triangles, Matrix4x4::Translate({position.x, position.y, 0}),
                 Projector::Overlay(static_cast<float>(s.targetHeight)), atlas, std::nullopt, 1.0f);
    Flush();
}

// Does nothing while closed. Batches are prepared before the pass list is asked for, and the
// passes are drawn before the drawers, which therefore paint over the scene.
void Renderer::RenderFrame() {
    auto& s = SurfaceState();
    if (!s.open) return;
    ++s.frame;
    ++s.frames;
    PrepareBatches();
    if (auto* source = DrawList::Source()) source->BeginFrame();
    // A camera pass may have left another target, target size or clip rectangle behind; all are
    // set back to the whole canvas before anything is drawn.
    SetTarget(nullptr);
    s.targetWidth = s.canvas->w;
    s.targetHeight = s.canvas->h;
    SDL_RenderSetClipRect(s.renderer, nullptr);
    // Alpha is fixed at 255, so the frame starts opaque whatever alpha the clear colour has.
    SDL_SetRenderDrawColor(s.renderer, Byte(s.clear.r), Byte(s.clear.g), Byte(s.clear.b), 255);
    SDL_RenderClear(s.renderer);

    // Cameras in ascending depth, then the overlay batches (and camera canvases without a camera).
    for (const DrawPass& pass : DrawList::Frame()) {
        if (pass.camera) DrawCameraPass(pass);
        else DrawOverlayPass(pass);
    }

    // A copy, because a drawer may add or remove drawers while it runs, which would invalidate
    // iteration over the live list. One added now first runs in the next frame; one removed now
    // may still run in this one.
    auto drawers = s.drawers;
    bool dropped = false;
    for (const auto& d : drawers) {
        if (!d.owner) {
            dropped = true;
            continue;
        }
        d.drawer();
    }
    // Owners are tested again on the live list, since ids and positions may have changed since the
    // copy was made.
    if (dropped) std::erase_if(s.drawers, [](const DrawerEntry& d) { return !d.owner; });
    Flush();
    SDL_RenderPresent(s.renderer);
    PresentWindow();
    // Eviction comes after the last flush, when no waiting batch can still refer to a texture that
    // is dropped.
    EvictTextures();
}

// Draws outside the frame sequence: no clear of the screen here, no drawers and no present. A null
// camera is ignored silently, a closed renderer is logged.
void Renderer::RenderCamera(Camera* camera) {
    auto& s = SurfaceState();
    if (!s.open) {
        Log::Error("Camera.Render: no renderer is open");
        return;
    }
    if (!camera) return;
    PrepareBatches();
    // The camera pass sets its own projector; the earlier one is put back so that later drawing
    // does not inherit the camera's view.
    const Projector previous = s.projector;
    DrawCameraPass(DrawList::ForCamera(camera));
    s.projector = previous;
    Flush();
    FlushSurface();
}

// Gives an empty vector while closed, otherwise width * height colours with the bottom row first.
std::vector<Color32> Renderer::ReadScreen() {
    auto& s = SurfaceState();
    std::vector<Color32> out;
    if (!s.open) return out;
    FlushSurface();
    const int w = s.canvas->w, h = s.canvas->h;
    out.resize(static_cast<size_t>(w) * h);
    SDL_LockSurface(s.canvas);
    const auto* bytes = static_cast<const Uint8*>(s.canvas->pixels);
    for (int row = 0; row < h; ++row) {
        // The surface stores its top row first, so rows are taken in reverse: at height 600,
        // output row 0 comes from surface row 599.
        const Uint8* src = bytes + static_cast<size_t>(h - 1 - row) * s.canvas->pitch;
        // A whole row can be copied because the RGBA32 canvas has the byte order of Color32. Only
        // w * 4 bytes are taken, which leaves out any padding that `pitch` includes.
        std::memcpy(out.data() + static_cast<size_t>(row) * w, src, static_cast<size_t>(w) * 4);
    }
    SDL_UnlockSurface(s.canvas);
    return out;
}

// Transparent black stands for both a closed renderer and a point outside the screen. Each call
// flushes, so ReadScreen suits reading many pixels better.
Color32 Renderer::PixelAt(int x, int y) {
    auto& s = SurfaceState();
    if (!s.open || x < 0 || y < 0 || x >= s.canvas->w || y >= s.canvas->h) return {0, 0, 0, 0};
    FlushSurface();
    const auto* bytes = static_cast<const Uint8*>(s.canvas->pixels);
    // Same row reversal as in ReadScreen: at height 600, y = 0 reads surface row 599, and x = 10
    // starts 40 bytes into it.
    const Uint8* p = bytes + static_cast<size_t>(s.canvas->h - 1 - y) * s.canvas->pitch + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
    auto& s = SurfaceState();
    if (!s.open) {
        Log::Error("Renderer: no frame to save to " + file.string());
        return false;
    }
    const auto pixels = ReadScreen();
    return detail::SavePng(pixels.data(), s.canvas->w, s.canvas->h, file);
}

} // namespace engine
