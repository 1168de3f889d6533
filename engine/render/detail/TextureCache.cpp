// The texture cache: drawing-side copies of textures (uploaded again when their pixels change, given
// back when unused), render targets for cameras and masks, and the picture a mesh draws with.
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/RenderState.h"

#include <cstring>

namespace engine::detail {
namespace {

// Textures unused for this many frames give their copy on the drawing side back.
constexpr std::int64_t kTextureIdleFrames = 90;
// The upload buffer is kept between uploads up to this size; a larger one (a whole big texture) is
// given back right after its upload instead of holding a second copy of the picture for the run.
constexpr size_t kKeptScratchBytes = 256 * 1024;

// Measures the projected bottom and left edges rather than a bounding box, so rotation does not
// change the result: a 100 by 50 rectangle turned by 90 degrees still gives 100 by 50.
Vector2 PixelSize(const Rect& local, const Matrix4x4& localToWorld, const Projector& projector) {
    const Vector2 bl = ProjectPoint(localToWorld, projector, {local.xMin(), local.yMin(), 0});
    const Vector2 tl = ProjectPoint(localToWorld, projector, {local.xMin(), local.yMax(), 0});
    const Vector2 br = ProjectPoint(localToWorld, projector, {local.xMax(), local.yMin(), 0});
    return {Vector2::Distance(bl, br), Vector2::Distance(bl, tl)};
}

}  // namespace

SDL_Texture* CreateTexture(int w, int h, int access) {
    auto& s = SurfaceState();
    // SDL refuses textures without area, so each side is at least one pixel.
    SDL_Texture* t = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, access, std::max(1, w), std::max(1, h));
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Finds or makes the cache entry by instance id, marks it used in this frame, and copies pixels
// only when the entry is new or its version differs. Textures without pixels, and those whose copy
// cannot be created, draw with the shared white texture.
SDL_Texture* Upload(const Texture& texture) {
    auto& s = SurfaceState();
    if (texture.Width() <= 0 || texture.Height() <= 0 || texture.PixelData().empty()) return s.white;
    auto& entry = s.textures[texture.GetInstanceID()];
    entry.lastFrame = s.frame;
    // An SDL texture cannot be resized, so a new size discards the copy and takes the fresh path
    // below with a full upload.
    if (entry.texture && (entry.width != texture.Width() || entry.height != texture.Height())) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    const bool fresh = !entry.texture;
    if (fresh) {
        entry.texture = CreateTexture(texture.Width(), texture.Height(), SDL_TEXTUREACCESS_STATIC);
        entry.width = texture.Width();
        entry.height = texture.Height();
        // A weak reference, so the cache does not keep the texture alive; EvictTextures notices
        // when it has expired.
        entry.owner = texture.weak_from_this();
        // The entry stays with a null texture, so the next call counts as fresh and tries again.
        if (!entry.texture) return s.white;
    }
    if (fresh || entry.version != texture.Version()) {
        // The drawing side stores rows top-down, as surfaces do: texture row y is its row h - 1 - y,
        // and a texture coordinate v is 1 - v there.
        const auto pixels = texture.PixelData();
        const int w = texture.Width(), h = texture.Height();
        const Rect& region = texture.ChangedRegion();
        int x0 = 0, y0 = 0, x1 = w, y1 = h;
        // A partial upload needs an existing copy that already holds the pixels outside the
        // region.
        const bool partial = !fresh && !texture.AllChanged() && region.width > 0 && region.height > 0;
        if (partial) {
            // Rounds outward to whole pixels, then clamps to the texture: a region from 2.5 to 5.2
            // uploads columns 2 up to but not including 6.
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
                // Copies rows from the top of the region down. With h 100 and a region from y 10
                // to 30, the first row copied is texture row 29, which belongs at row 100 - 30 =
                // 70 of the copy.
                const Color32* src = pixels.data() + static_cast<size_t>(y1 - 1 - row) * w + x0;
                std::memcpy(s.scratch.data() + static_cast<size_t>(row) * rw * 4, src, static_cast<size_t>(rw) * 4);
                for (int x = 0; x < rw && opaque; ++x) opaque = src[x].a == 255;
            }
            SDL_Rect r{x0, h - y1, rw, rh};
            SDL_UpdateTexture(entry.texture, &r, s.scratch.data(), rw * 4);
            if (s.scratch.capacity() > kKeptScratchBytes) std::vector<Uint8>().swap(s.scratch);
            // A partial upload sees only its own pixels, so it can turn the flag off but not on;
            // only a full upload can make a texture opaque again.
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
    auto& s = SurfaceState();
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        // A copy last used in frame 10 stays through frame 100 and goes in frame 101. If its
        // texture is drawn again later, Upload makes a new copy.
        if (it->second.owner.expired() || s.frame - it->second.lastFrame > kTextureIdleFrames) {
            // The flag is keyed by address, which SDL may hand to a later texture, so it must go
            // together with the copy.
            s.opaque.erase(it->second.texture);
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = s.textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Asking for index 2 of an empty list adds three empty slots and fills only the last. A change of
// size loses the old contents, and a new target's contents are undefined until drawn or cleared,
// as BeginMask does. Null means creation failed; the next call tries again.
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

// A placeholder name wins over a texture when both are given.
SurfaceTexture PictureFor(const std::shared_ptr<const Texture>& texture, const std::string& placeholder,
                          const Rect& artRect, const Matrix4x4& localToWorld, const Projector& projector) {
    if (!placeholder.empty()) {
        const Vector2 size = PixelSize(artRect, localToWorld, projector);
        // Checked before the art is requested: under half a pixel on either side there is nothing
        // worth drawing, and the null tells the caller so.
        if (size.x < 0.5f || size.y < 0.5f) return nullptr;
        // Rounds up so the art is not smaller than its place on screen: 40.2 by 20 pixels asks for
        // 41 by 20.
        auto art = PlaceholderArt::Get(placeholder, static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y)));
        return Upload(*art);
    }
    if (texture) return Upload(*texture);
    return SurfaceState().white;
}

// Must run while the renderer that made these textures still exists. Pointers and lists are reset
// so that nothing refers to a destroyed texture and later calls start anew.
void ReleaseTextures() {
    auto& s = SurfaceState();
    for (auto& [id, entry] : s.textures)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    s.textures.clear();
    s.opaque.clear();
    for (auto* list : {&s.targets, &s.layers, &s.stencils}) {
        for (auto& t : *list)
            if (t.texture) SDL_DestroyTexture(t.texture);
        list->clear();
    }
    if (s.composed) SDL_DestroyTexture(s.composed);
    s.composed = nullptr;
    // EndMask grows the composed texture from these sizes, so leftover values would make the next
    // one larger than needed.
    s.composedWidth = s.composedHeight = 0;
    if (s.white) SDL_DestroyTexture(s.white);
    s.white = nullptr;
}

} // namespace engine::detail
