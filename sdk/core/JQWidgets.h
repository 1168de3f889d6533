#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

#include <functional>

namespace engine {
class Image;
class ScrollRect;
}

namespace sdk {

// The small widgets the SDK's page templates carry. Each works on its own object; none keeps a page
// alive or calls into one that died.

// Reports a drag that ends with the list at its bottom (to load more).
class JQScrollRectControl : public engine::Behaviour, public engine::IEndDragHandler {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<JQScrollRectControl>(*this); }
    void RemapReferences(const engine::CopyMap& map) override { map.Remap(billItemScrollRect); }
    engine::Ref<engine::ScrollRect> billItemScrollRect;
    std::function<void()> OnBottom;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};

// Hands a click on its element to the first element below it.
class JQPassClickButton : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<JQPassClickButton>(*this); }
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

// A decline button that is invisible for a few seconds, then fades in; leaving stops the fade.
class JQNoThanksFade : public engine::Behaviour {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<JQNoThanksFade>(*this); }
    void RemapReferences(const engine::CopyMap& map) override { map.Remap(image); }
    int noThankDelayTime = 3;
    engine::Ref<engine::Image> image;

protected:
    void Start() override;
    void OnDisable() override;
};

enum class ViewAniType { None = 0, Scale_Outback = 1 };

// The pop-in of a page: from 0.85 to full size with a slight overshoot, each time it is enabled.
class JQViewAni : public engine::Behaviour {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<JQViewAni>(*this); }
    ViewAniType viewType = ViewAniType::None;

protected:
    void OnEnable() override;
};

// Matches the page's canvas scaler to the screen's shape: width on screens narrower than 9:16.
class JQViewAdjust : public engine::Behaviour {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<JQViewAdjust>(*this); }
    static constexpr float NarrowRatio = 0.5622189f;

protected:
    void Awake() override;
};

} // namespace sdk
