#include "engine/render/detail/FontLibrary.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine::detail {
namespace {

// The atlas starts small and doubles on both sides as glyphs fill it, up to the largest size; only a
// full atlas of the largest size is emptied to make room.
constexpr int kFirstAtlasSize = 256;
constexpr int kLargestAtlasSize = 2048;
constexpr int kProbeSize = 16;

const char* const kFontFolders[] = {
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/opentype/noto",
    "/usr/share/fonts/truetype/dejavu",
};

// The chain, regular and bold faces side by side: Latin and Cyrillic, Thai, Chinese, last resort.
enum ChainFace { kSans = 0, kSansBold, kThai, kThaiBold, kCjk, kCjkBold, kDejaVu, kDejaVuBold, kChainSize };

std::string Folder(int i) { return kFontFolders[i]; }

}  // namespace

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u32string DecodeUtf8(std::string_view text) {
    // Malformed bytes each become U+FFFD, so a text's character count never depends on luck.
    std::u32string out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t extra;
        char32_t cp, least;
        if ((c >> 5) == 0x6) { extra = 1; cp = c & 0x1F; least = 0x80; }
        else if ((c >> 4) == 0xE) { extra = 2; cp = c & 0x0F; least = 0x800; }
        else if ((c >> 3) == 0x1E) { extra = 3; cp = c & 0x07; least = 0x10000; }
        else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error(std::string("Fonts: cannot start the font engine: ") + TTF_GetError());
    faces_ = {
        {Folder(0) + "/NotoSans-Regular.ttf", 0},       {Folder(0) + "/NotoSans-Bold.ttf", 0},
        {Folder(0) + "/NotoSansThai-Regular.ttf", 0},   {Folder(0) + "/NotoSansThai-Bold.ttf", 0},
        {Folder(1) + "/NotoSansCJK-Regular.ttc", 2},    {Folder(1) + "/NotoSansCJK-Bold.ttc", 2},
        {Folder(2) + "/DejaVuSans.ttf", 0},             {Folder(2) + "/DejaVuSans-Bold.ttf", 0},
    };
    atlas_ = std::make_shared<Texture2D>("GlyphAtlas", kFirstAtlasSize, kFirstAtlasSize);
    atlas_->SetFilterMode(FilterMode::Point);
}

FontLibrary::~FontLibrary() {
    for (auto& o : opened_)
        if (o.font) TTF_CloseFont(o.font);
    opened_.clear();
}

int FontLibrary::FaceForName(const std::string& stem) {
    if (stem.empty()) return -1;
    for (size_t i = 0; i < faces_.size(); ++i)
        if (std::filesystem::path(faces_[i].path).stem() == stem) return static_cast<int>(i);
    for (const char* folder : kFontFolders)
        for (const char* ext : {".ttf", ".otf", ".ttc"}) {
            std::filesystem::path file = std::filesystem::path(folder) / (stem + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) {
                // A collection's first face: the CJK collections put Japanese there, so the chain's
                // own CJK faces are listed by index above.
                faces_.push_back({file.string(), 0});
                return static_cast<int>(faces_.size()) - 1;
            }
        }
    return -1;
}

TTF_Font* FontLibrary::Open(int face, int pixelSize) {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    // One open font per face, set to the size asked for: a font opened per size would hold its own
    // copy of the face's tables for every size a text was ever measured at.
    for (auto& o : opened_) {
        if (o.face != face) continue;
        if (o.font && o.size != pixelSize && TTF_SetFontSize(o.font, pixelSize) == 0) o.size = pixelSize;
        return o.font;
    }
    TTF_Font* font = TTF_OpenFontIndex(faces_[static_cast<size_t>(face)].path.c_str(), pixelSize, faces_[static_cast<size_t>(face)].index);
    if (!font)
        Log::Warning("Fonts: cannot open " + std::filesystem::path(faces_[static_cast<size_t>(face)].path).filename().string() +
                     ": " + TTF_GetError());
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    opened_.push_back({face, pixelSize, font});
    return font;
}

TTF_Font* FontLibrary::OpenAtAnySize(int face) {
    for (const auto& o : opened_)
        if (o.face == face) return o.font;
    return Open(face, kProbeSize);
}

bool FontLibrary::FaceHas(int face, char32_t character) {
    auto key = std::make_pair(face, character);
    if (auto it = provided_.find(key); it != provided_.end()) return it->second;
    TTF_Font* font = OpenAtAnySize(face);
    bool has = font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(character)) != 0;
    provided_[key] = has;
    return has;
}

int FontLibrary::FaceFor(char32_t character, int primary, bool bold) {
    if (primary >= 0 && FaceHas(primary, character)) return primary;
    const int chain[] = {kSans, kThai, kCjk, kDejaVu};
    for (int base : chain) {
        const int face = base + (bold ? 1 : 0);
        if (OpenAtAnySize(face) && FaceHas(face, character)) return face;
        if (bold && FaceHas(base, character)) return base;  // a missing bold file falls back to regular
    }
    if (primary >= 0 && OpenAtAnySize(primary)) return primary;
    return OpenAtAnySize(kSans + (bold ? 1 : 0)) ? kSans + (bold ? 1 : 0) : kDejaVu;
}

LineMetrics FontLibrary::Metrics(int face, int pixelSize) {
    TTF_Font* font = Open(face, pixelSize);
    if (!font) return {pixelSize * 4 / 5, pixelSize / 5, pixelSize};
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

LineMetrics FontLibrary::BaseMetrics(int primary, bool bold, int pixelSize) {
    if (primary >= 0 && Open(primary, pixelSize)) return Metrics(primary, pixelSize);
    return Metrics(Open(kSans + (bold ? 1 : 0), pixelSize) ? kSans + (bold ? 1 : 0) : kDejaVu, pixelSize);
}

void FontLibrary::ClearAtlas() {
    // The glyphs keep their measures (texts hold on to them); they are placed again when drawn.
    for (auto& [key, slot] : glyphs_) {
        slot.placed = false;
        slot.uv = Rect();
    }
    atlas_->Reinitialize(kFirstAtlasSize, kFirstAtlasSize);  // every pixel clear; it grows again as needed
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    Log::Info("Fonts: the glyph atlas was full and starts again");
}

bool FontLibrary::Grow() {
    const int size = atlas_->Width();
    if (size >= kLargestAtlasSize) return false;
    const int grown = size * 2;
    // The glyphs keep their pixels: the old atlas becomes the bottom-left quarter of the new one.
    const std::vector<Color32> old(atlas_->Pixels().begin(), atlas_->Pixels().end());
    atlas_->Reinitialize(grown, grown);
    auto pixels = atlas_->Pixels();
    for (int row = 0; row < size; ++row)
        std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(row) * size, size,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * grown);
    // Texture coordinates are fractions of the atlas: halved (exactly, a power of two), and every
    // text lays itself out again with them.
    for (auto& [key, slot] : glyphs_)
        slot.uv = Rect(slot.uv.x * 0.5f, slot.uv.y * 0.5f, slot.uv.width * 0.5f, slot.uv.height * 0.5f);
    ++generation_;
    return true;
}

bool FontLibrary::Place(int width, int height, int& x, int& y) {
    if (width > kLargestAtlasSize || height > kLargestAtlasSize) return false;
    while (true) {
        const int size = atlas_->Width();
        if (shelfX_ + width <= size && shelfY_ + std::max(shelfHeight_, height) <= size) break;  // on this shelf
        if (width <= size && shelfY_ + shelfHeight_ + height <= size) {                            // on a new one
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
            break;
        }
        if (!Grow()) return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

namespace {

// A glyph drawn on its own surface and the box of its inked pixels in it.
struct InkedGlyph {
    SDL_Surface* rgba = nullptr;  // freed by the destructor
    int x0 = 0, y0 = 0, w = 0, h = 0;
    int minx = 0, advance = 0;
    InkedGlyph() = default;
    InkedGlyph(const InkedGlyph&) = delete;
    InkedGlyph& operator=(const InkedGlyph&) = delete;
    ~InkedGlyph() {
        if (rgba) SDL_FreeSurface(rgba);
    }
    bool Inked() const { return rgba && w > 0 && h > 0; }
};

void Rasterize(TTF_Font* font, char32_t character, InkedGlyph& out) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!font || TTF_GlyphMetrics32(font, static_cast<Uint32>(character), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return;
    out.minx = minx;
    out.advance = advance;
    if (maxx <= minx || maxy <= miny) return;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(character), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    out.rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!out.rgba) return;
    // The glyph's surface starts at the pen (or at its left bearing when that is negative) and its
    // top row is the font's ascent line; keep only the inked box.
    const auto* bytes = static_cast<const std::uint8_t*>(out.rgba->pixels);
    int x0 = out.rgba->w, x1 = -1, y0 = out.rgba->h, y1 = -1;
    for (int y = 0; y < out.rgba->h; ++y)
        for (int x = 0; x < out.rgba->w; ++x)
            if (bytes[static_cast<size_t>(y) * out.rgba->pitch + 4 * x + 3] > 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < x0 || y1 < y0) return;
    out.x0 = x0;
    out.y0 = y0;
    out.w = x1 - x0 + 1;
    out.h = y1 - y0 + 1;
}

}  // namespace

const GlyphSlot& FontLibrary::Glyph(int face, char32_t character, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    GlyphKey key{face, pixelSize, character};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    // Measured only: a glyph goes into the atlas when a text is drawn with it, not when one is
    // merely measured at this size (fitting a text tries many sizes).
    GlyphSlot slot;
    slot.face = face;
    slot.size = pixelSize;
    slot.character = character;
    TTF_Font* font = Open(face, pixelSize);
    InkedGlyph glyph;
    Rasterize(font, character, glyph);
    slot.advance = static_cast<float>(glyph.advance);
    if (glyph.Inked()) {
        const int ascent = TTF_FontAscent(font);
        const float originX = static_cast<float>(std::min(0, glyph.minx));
        slot.inked = true;
        slot.left = originX + static_cast<float>(glyph.x0);
        slot.right = slot.left + static_cast<float>(glyph.w);
        slot.top = static_cast<float>(ascent - glyph.y0);
        slot.bottom = slot.top - static_cast<float>(glyph.h);
    }
    return glyphs_.emplace(key, slot).first->second;
}

const GlyphSlot& FontLibrary::Placed(const GlyphSlot& measured) {
    if (!measured.inked || measured.placed) return measured;
    auto it = glyphs_.find(GlyphKey{measured.face, measured.size, measured.character});
    if (it == glyphs_.end()) return measured;
    GlyphSlot& slot = it->second;
    InkedGlyph glyph;
    Rasterize(Open(slot.face, slot.size), slot.character, glyph);
    if (!glyph.Inked()) return slot;
    const int w = glyph.w, h = glyph.h;
    int ax = 0, ay = 0;
    if (!Place(w + 2, h + 2, ax, ay)) {
        ClearAtlas();
        if (!Place(w + 2, h + 2, ax, ay)) return slot;  // larger than the largest atlas: not drawn
    }
    const int atlasSize = atlas_->Width();
    auto pixels = atlas_->Pixels();
    const auto* bytes = static_cast<const std::uint8_t*>(glyph.rgba->pixels);
    // Atlas rows run bottom-up: surface row y0 (the glyph's top) goes to the highest row.
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* src = bytes + static_cast<size_t>(glyph.y0 + row) * glyph.rgba->pitch + 4 * glyph.x0;
        const int atlasRow = ay + 1 + (h - 1 - row);
        Color32* dst = pixels.data() + static_cast<size_t>(atlasRow) * atlasSize + ax + 1;
        for (int col = 0; col < w; ++col) dst[col] = Color32{255, 255, 255, src[4 * col + 3]};
    }
    atlas_->MarkChanged(Rect(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(w + 2),
                             static_cast<float>(h + 2)));
    const float inv = 1.0f / static_cast<float>(atlasSize);
    slot.uv = Rect((ax + 1) * inv, (ay + 1) * inv, w * inv, h * inv);
    slot.placed = true;
    return slot;
}

float FontLibrary::Measure(const std::string& text, int pixelSize, bool bold) {
    float width = 0;
    for (char32_t c : DecodeUtf8(text)) width += Glyph(FaceFor(c, -1, bold), c, pixelSize).advance;
    return width;
}

float FontLibrary::DrawInto(Texture2D& target, const std::string& text, float x, float baselineY, int pixelSize,
                            Color32 color, bool bold) {
    const float startX = x;
    for (char32_t c : DecodeUtf8(text)) {
        const GlyphSlot& g = Placed(Glyph(FaceFor(c, -1, bold), c, pixelSize));
        // Read after the glyph is placed: placing it may have grown the atlas.
        const auto atlasPixels = atlas_->PixelData();
        const int atlasSize = atlas_->Width();
        if (g.inked) {
            const int ax = static_cast<int>(std::lround(g.uv.x * atlasSize)), ay = static_cast<int>(std::lround(g.uv.y * atlasSize));
            const int w = static_cast<int>(g.right - g.left), h = static_cast<int>(g.top - g.bottom);
            const int tx = static_cast<int>(std::lround(x + g.left)), ty = static_cast<int>(std::lround(baselineY + g.bottom));
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col) {
                    const std::uint8_t coverage = atlasPixels[static_cast<size_t>(ay + row) * atlasSize + ax + col].a;
                    if (coverage == 0) continue;
                    const int px = tx + col, py = ty + row;
                    if (px < 0 || py < 0 || px >= target.Width() || py >= target.Height()) continue;
                    Color32 dst = target.GetPixel32(px, py);
                    const float a = coverage / 255.0f * (color.a / 255.0f);
                    const float da = dst.a / 255.0f;
                    const float outA = a + da * (1 - a);
                    auto mix = [&](std::uint8_t s, std::uint8_t d) {
                        return static_cast<std::uint8_t>(outA > 0 ? std::lround((s * a + d * da * (1 - a)) / outA) : 0);
                    };
                    target.SetPixel32(px, py, Color32{mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b),
                                                      static_cast<std::uint8_t>(std::lround(outA * 255))});
                }
        }
        x += g.advance;
    }
    return x - startX;
}

} // namespace engine::detail
