#pragma once
// The fonts the renderer draws text with: Noto faces opened per pixel size, the per-character
// fallback chain, and the one glyph atlas every text shares. Render sources only.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::detail {

struct LineMetrics {
    int ascent = 0;   // pixels above the baseline
    int descent = 0;  // pixels below the baseline (positive)
    int lineSkip = 0;
};

// A glyph's measures and, once it is drawn, its place in the atlas. Offsets are pixels from the pen
// on the baseline, y up. A slot lives as long as the library: texts keep pointers to slots.
struct GlyphSlot {
    bool inked = false;  // false for spaces and missing glyphs: nothing to draw
    bool placed = false; // in the atlas now; uv is empty until then
    float advance = 0;
    float left = 0, bottom = 0, right = 0, top = 0;
    Rect uv;  // in the atlas, 0..1, v up
    int face = -1, size = 0;
    char32_t character = 0;
};

class FontLibrary {
public:
    static FontLibrary& Get();

    // The face of a Noto file named `stem` ("NotoSerifThai-Bold"), opened on demand; -1 if none.
    int FaceForName(const std::string& stem);
    // The face that draws `character`: `primary` (when >= 0) if it has it, else the chain in order;
    // the first face of the chain when none has it.
    int FaceFor(char32_t character, int primary, bool bold);
    bool FaceHas(int face, char32_t character);
    LineMetrics Metrics(int face, int pixelSize);
    // Line metrics of the chain's Latin face: what a line of this font measures.
    LineMetrics BaseMetrics(int primary, bool bold, int pixelSize);
    // The glyph's measures; it is not put into the atlas yet.
    const GlyphSlot& Glyph(int face, char32_t character, int pixelSize);
    // The same slot, put into the atlas if it was not (which may grow the atlas, halving every uv,
    // or empty it): read uv after every glyph of a text was placed.
    const GlyphSlot& Placed(const GlyphSlot& glyph);

    // The atlas every text samples, sized to the glyphs drawn so far; its generation rises when it
    // grew or was emptied to make room, after which every text must lay itself out again.
    const std::shared_ptr<Texture2D>& Atlas() const { return atlas_; }
    std::uint64_t AtlasGeneration() const { return generation_; }

    // Draws `text` (UTF-8) into `target` with its baseline at `baselineY`, starting at `x`, each
    // character from the chain; returns the width drawn. For placeholder labels.
    float DrawInto(Texture2D& target, const std::string& text, float x, float baselineY, int pixelSize, Color32 color,
                   bool bold);
    float Measure(const std::string& text, int pixelSize, bool bold);

    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    FontLibrary();
    struct FaceFile { std::string path; int index; };
    struct Opened { int face; int size; TTF_Font* font; };
    struct GlyphKey {
        int face; int size; char32_t character;
        bool operator<(const GlyphKey& o) const {
            return face != o.face ? face < o.face : size != o.size ? size < o.size : character < o.character;
        }
    };
    // The face's font set to `pixelSize` (null when its file does not open).
    TTF_Font* Open(int face, int pixelSize);
    // The face's font at whatever size it was last used: for what does not depend on the size.
    TTF_Font* OpenAtAnySize(int face);
    bool Place(int width, int height, int& x, int& y);
    // Doubles the atlas on both sides, keeping every glyph; false at the largest size.
    bool Grow();
    void ClearAtlas();

    std::vector<FaceFile> faces_;
    std::vector<Opened> opened_;
    std::map<GlyphKey, GlyphSlot> glyphs_;
    std::map<std::pair<int, char32_t>, bool> provided_;
    std::shared_ptr<Texture2D> atlas_;
    std::uint64_t generation_ = 1;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

} // namespace engine::detail
