#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <memory>

namespace engine {

// A sprite (or plain colour) over the rectangle: simple, sliced by the sprite's border, tiled at
// the sprite's native size, or filled (horizontal, vertical, radial 90 / 180 / 360) up to fill
// amount from fill origin. Native size is the sprite's pixels over (sprite pixels per unit /
// canvas reference pixels per unit). Placeholder sprites are drawn as placeholder art filling the
// drawn area, so sliced and tiled placeholders look like simple ones. With an alpha hit threshold
// above 0, pointers over transparent parts of the sprite pass through.
class Image : public Graphic, public ILayoutElement {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<Image>(*this); }
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& OverrideSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return type_; }
    void SetType(Type type);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    // 0..1 (clamped).
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value);
    // The value of the origin enumeration that belongs to the fill method.
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    float AlphaHitTestMinimumThreshold() const { return alphaHitThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { alphaHitThreshold_ = threshold; }
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value);

    bool HasBorder() const;
    // Sprite pixels per canvas unit.
    float PixelsPerUnit() const;
    // Sizes the rectangle to the sprite's native size (anchors collapsed onto the minimum anchor).
    void SetNativeSize();

    std::shared_ptr<const Texture> MainTexture() const override;
    bool PlaceholderArt(std::string& name, Rect& localRect) const override;
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Rect DrawingRect(bool preserveAspect) const;
    void Simple(VertexHelper& vh, Color32 c, const Rect& uv) const;
    void Sliced(VertexHelper& vh, Color32 c) const;
    void Tiled(VertexHelper& vh, Color32 c) const;
    void Filled(VertexHelper& vh, Color32 c, const Rect& uv) const;
    // The texture coordinate under a local point, for the alpha hit test; false outside.
    bool LocalToUV(Vector2 local, Vector2& uv) const;

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float alphaHitThreshold_ = 0;
    float pixelsPerUnitMultiplier_ = 1;
};

} // namespace engine
