/*
 * Turns a string and its layout settings into one quad per character. Setters go through Changed,
 * which marks both mesh and layout dirty; the next build packs the fields into one
 * TextGenerationSettings, runs the generator and copies its vertices out. The preferred sizes are
 * measured from the same settings, so layout and drawing work from the same values. Each build
 * also records the scale and atlas generation it used, which NeedsRebuild compares with the
 * current ones.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

void Text::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    // Setting an equal string every frame costs no rebuild.
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    // A null font selects the default one.
    font_ = font ? std::move(font) : Font::Default();
    Changed();
}

void Text::SetFontSize(int size) {
    fontSize_ = std::clamp(size, 0, 300);
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    fontStyle_ = style;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetSupportRichText(bool value) {
    richText_ = value;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    horizontalOverflow_ = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    verticalOverflow_ = mode;
    Changed();
}

void Text::SetResizeTextForBestFit(bool value) {
    bestFit_ = value;
    Changed();
}

void Text::SetResizeTextMinSize(int size) {
    minSize_ = std::clamp(size, 0, 300);
    Changed();
}

void Text::SetResizeTextMaxSize(int size) {
    maxSize_ = std::clamp(size, 1, 300);
    Changed();
}

float Text::PixelsPerUnit() const {
    const Canvas* canvas = GetCanvas();
    // Without a canvas, one unit counts as one pixel.
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = font_;
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.richText = richText_;
    s.lineSpacing = lineSpacing_;
    s.textAnchor = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = minSize_;
    s.resizeTextMaxSize = maxSize_;
    s.color = GetColor();
    s.scaleFactor = PixelsPerUnit();
    s.generationExtents = extents;
    const RectTransform* rt = GetRectTransform();
    s.pivot = rt ? rt->Pivot() : Vector2{0.5f, 0.5f};
    return s;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = GetPixelAdjustedRect();
    const TextGenerationSettings s = GetGenerationSettings(r.size());
    generator_.Populate(text_, s);
    // NeedsRebuild compares these two with the live values, so they must describe the vertices
    // copied below.
    builtScale_ = s.scaleFactor;
    builtGeneration_ = generator_.Generation();
    const auto& verts = generator_.Vertices();
    // The generator gives four vertices per character, and the bound skips an incomplete last
    // group: ten vertices make two quads.
    for (size_t i = 0; i + 3 < verts.size(); i += 4) {
        UIVertex quad[4];
        for (int k = 0; k < 4; ++k) quad[k] = {verts[i + k].position, verts[i + k].color, verts[i + k].uv};
        vh.AddUIVertexQuad(quad);
    }
}

bool Text::NeedsRebuild() const {
    // A new atlas generation means the stored texture coordinates may no longer point at the right
    // glyphs, even when no setting of this text changed.
    return Graphic::NeedsRebuild() || PixelsPerUnit() != builtScale_ || TextGenerator::AtlasGeneration() != builtGeneration_;
}

int Text::FontSizeUsedForBestFit() {
    // Asks for the mesh first, so pending changes are built before the generator's result is read;
    // LineCount does the same.
    Mesh();
    return generator_.FontSizeUsedForBestFit();
}

int Text::LineCount() {
    Mesh();
    return generator_.LineCount();
}

float Text::PreferredWidth() const {
    // Zero extents keep the current rectangle's size out of the measurement.
    return TextGenerator::PreferredWidth(text_, GetGenerationSettings({0, 0}));
}

float Text::PreferredHeight() const {
    const RectTransform* rt = GetRectTransform();
    // Height depends on where lines wrap, so the current width is passed in and only the vertical
    // extent is left at zero.
    return TextGenerator::PreferredHeight(text_, GetGenerationSettings({rt ? rt->GetRect().width : 0, 0}));
}

std::shared_ptr<const Texture> Text::MainTexture() const { return TextGenerator::AtlasTexture(); }

} // namespace engine
