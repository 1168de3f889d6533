#pragma once
#include "engine/render/Font.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextGenerator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A text in its rectangle: font, size, style, alignment, line spacing, rich text, wrapping,
// truncation and best fit. Its mesh holds six vertices (two triangles) per character of the raw
// text, tags included, in character order, before any mesh effect: text effects index the stream by
// raw character (engine/render/TextGenerator.h says what a character and a tag are). Glyphs are
// drawn at their on-screen pixel size, so the mesh is rebuilt when the canvas scale changes.
class Text : public Graphic, public ILayoutElement {
public:
    std::shared_ptr<Component> CopyComponent() const override {
        auto copy = std::make_shared<Text>(*this);
        copy->generator_ = TextGenerator();
        copy->builtScale_ = 0;
        copy->builtGeneration_ = 0;
        return copy;
    }
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    // The font by name or resource path ("Arial", "Res/Font/NotoSerifThai-Bold").
    void SetFontName(const std::string& name) { SetFont(Font::Get(name)); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool value);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool ResizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value);
    int ResizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int size);
    int ResizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int size);
    bool AlignByGeometry() const { return alignByGeometry_; }
    void SetAlignByGeometry(bool value) { alignByGeometry_ = value; }

    // The size the last build used (differs from FontSize with best fit).
    int FontSizeUsedForBestFit();
    // Lines shown in the last build.
    int LineCount();
    // Screen pixels per canvas unit the text is laid out for.
    float PixelsPerUnit() const;
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    std::shared_ptr<const Texture> MainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool NeedsRebuild() const override;

private:
    void Changed();

    std::string text_;
    std::shared_ptr<Font> font_ = Font::Default();
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    bool richText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    bool alignByGeometry_ = false;

    TextGenerator generator_;
    float builtScale_ = 0;
    std::uint64_t builtGeneration_ = 0;
};

} // namespace engine
