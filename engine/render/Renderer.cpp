#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace engine {
namespace {

// Fonts from Debian's Noto packages; the first one that opens is used.
const char* const kFontPaths[] = {
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

struct DrawerEntry { int id; Ref<Object> owner; Renderer::Drawer drawer; };

struct RenderState {
    bool open = false;
    RenderBackend backend = RenderBackend::Headless;
    SDL_Window* window = nullptr;
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::map<int, TTF_Font*> fonts;
    std::vector<DrawerEntry> drawers;
    int nextDrawer = 1;
    int renderHook = 0;
    int eventHook = 0;
    Color clear{0.08f, 0.09f, 0.16f, 1};
    std::string fontPath;
};

RenderState& State() {
    static RenderState state;
    return state;
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

TTF_Font* Font(int pixelSize) {
    auto& s = State();
    if (auto it = s.fonts.find(pixelSize); it != s.fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    for (const char* path : kFontPaths) {
        font = TTF_OpenFont(path, pixelSize);
        if (font) break;
    }
    if (!font) Log::Error(std::string("Renderer: no font could be opened: ") + TTF_GetError());
    s.fonts[pixelSize] = font;
    return font;
}

void RenderFrame() {
    auto& s = State();
    if (!s.open) return;
    SDL_SetRenderDrawColor(s.renderer, Byte(s.clear.r), Byte(s.clear.g), Byte(s.clear.b), 255);
    SDL_RenderClear(s.renderer);
    auto drawers = s.drawers;
    bool dropped = false;
    for (const auto& d : drawers) {
        if (!d.owner) { dropped = true; continue; }
        d.drawer();
    }
    if (dropped) std::erase_if(s.drawers, [](const DrawerEntry& d) { return !d.owner; });
    SDL_RenderPresent(s.renderer);
    if (s.window) {
        SDL_Surface* target = SDL_GetWindowSurface(s.window);
        if (target) {
            SDL_BlitScaled(s.canvas, nullptr, target, nullptr);
            SDL_UpdateWindowSurface(s.window);
        }
    }
}

void PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) Runtime::RequestQuit();
    }
}

}  // namespace

RenderBackend Renderer::Open(RenderBackend wanted, int width, int height, const std::string& title) {
    auto& s = State();
    if (s.open) Close();
    if (wanted == RenderBackend::Window) {
        bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        if (hasDisplay && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
            if (!s.window) Log::Warning(std::string("Renderer: no window, running headless: ") + SDL_GetError());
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
    s.open = true;
    s.renderHook = Runtime::AddHook(FramePhase::Render, RenderFrame);
    if (s.window) s.eventHook = Runtime::AddHook(FramePhase::FrameStart, PumpEvents, -100);
    return s.backend;
}

void Renderer::Close() {
    auto& s = State();
    if (s.renderHook) Runtime::RemoveHook(s.renderHook);
    if (s.eventHook) Runtime::RemoveHook(s.eventHook);
    s.renderHook = s.eventHook = 0;
    for (auto& [size, font] : s.fonts)
        if (font) TTF_CloseFont(font);
    s.fonts.clear();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.canvas) SDL_FreeSurface(s.canvas);
    if (s.window) SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.canvas = nullptr;
    s.window = nullptr;
    s.drawers.clear();
    s.open = false;
}

bool Renderer::IsOpen() { return State().open; }
RenderBackend Renderer::Backend() { return State().backend; }
int Renderer::Width() { return State().canvas ? State().canvas->w : 0; }
int Renderer::Height() { return State().canvas ? State().canvas->h : 0; }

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
    SDL_FRect r{rect.x, static_cast<float>(Height()) - rect.yMax(), rect.width, rect.height};
    SDL_SetRenderDrawColor(s.renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderFillRectF(s.renderer, &r);
}

void Renderer::DrawText(const std::string& utf8, Vector2 position, int pixelSize, Color color, bool centred) {
    auto& s = State();
    if (!s.open || utf8.empty()) return;
    TTF_Font* font = Font(pixelSize);
    if (!font) return;
    SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, utf8.c_str(), c);
    if (!text) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(s.renderer, text);
    float top = static_cast<float>(Height()) - position.y;
    SDL_FRect dst{position.x, top - text->h, static_cast<float>(text->w), static_cast<float>(text->h)};
    if (centred) {
        dst.x -= text->w / 2.0f;
        dst.y = top - text->h / 2.0f;
    }
    if (texture) {
        SDL_RenderCopyF(s.renderer, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(text);
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
    auto& s = State();
    if (!s.open) {
        Log::Error("Renderer: no frame to save to " + file.string());
        return false;
    }
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    if (IMG_SavePNG(s.canvas, file.string().c_str()) != 0) {
        Log::Error("Renderer: cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
