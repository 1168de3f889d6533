#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Font.h"
#include "engine/render/RenderMesh.h"
#include "engine/render/TextAnchor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a text is laid out with. Sizes are in canvas units; `scaleFactor` is screen pixels per unit,
// so glyphs are drawn at their on-screen pixel size and stay sharp.
struct TextGenerationSettings {
    std::shared_ptr<Font> font;  // null: the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    float lineSpacing = 1;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    Color color = Color::white();
    float scaleFactor = 1;
    Vector2 generationExtents;     // the rectangle's size
    Vector2 pivot{0.5f, 0.5f};     // where the rectangle's origin is, as for a RectTransform
};

// Lays out a text and makes its quads: exactly one quad (four vertices: top-left, top-right,
// bottom-right, bottom-left) per character of the raw text, rich-text tags included, in character
// order. Tags, spaces, line breaks, missing glyphs and truncated lines get degenerate quads at the
// pen, so text effects can index the quads by raw character. A "character" is one Unicode code
// point of the UTF-8 text. Tags: <b>, <i>, <color=#RRGGBB[AA]|name>, <size=N>, each only with its
// closing tag; anything else is text.
class TextGenerator {
public:
    // Positions are relative to the rectangle's pivot, in canvas units; uv in the shared glyph atlas.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);

    const std::vector<RenderVertex>& Vertices() const { return vertices_; }
    int CharacterCount() const { return static_cast<int>(vertices_.size() / 4); }
    int LineCount() const { return lineCount_; }
    // The size used after best fit (the asked size without it).
    int FontSizeUsedForBestFit() const { return fontSizeUsed_; }
    // The atlas the uv refer to, and the atlas generation they were made for.
    static std::shared_ptr<const Texture> AtlasTexture();
    static std::uint64_t AtlasGeneration();
    std::uint64_t Generation() const { return generation_; }

    // The width of the longest line without wrapping, and the height with wrapping at the extents'
    // width, in canvas units (for layout).
    static float PreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    static float PreferredHeight(std::string_view text, const TextGenerationSettings& settings);

    // The raw text without its rich-text tags (what a player reads).
    static std::string StripTags(std::string_view text);

private:
    std::vector<RenderVertex> vertices_;
    int lineCount_ = 0;
    int fontSizeUsed_ = 0;
    std::uint64_t generation_ = 0;
};

} // namespace engine
