#pragma once
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// Shows the subtree below its object only where the graphic on its object is opaque (its alpha
// cuts the children), and takes pointers only inside its rectangle. The mask graphic itself draws
// unless showMaskGraphic is off. Needs a Graphic on the same object; without one it does nothing.
class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<Mask>(*this); }
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool show);
    Graphic* GetGraphic() const;
    bool MaskEnabled() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

} // namespace engine
