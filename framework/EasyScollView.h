#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "framework/IComponent.h"

namespace fw {

// A drag ghost for a list item with an image: while the item is dragged, a copy of its picture
// (an object "icon", a tenth of the screen's height square, taking no pointers) follows the finger
// on top of the root view's canvas, and goes when the drag ends.
class EasyScollView : public IComponent, public engine::IBeginDragHandler, public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // The ghost while a drag lasts.
    engine::GameObject* Ghost() const { return ghost_.Get(); }

protected:
    void Start() override;

private:
    void Follow(const engine::PointerEventData& eventData);

    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::RectTransform> canvasRect_;
    engine::Ref<engine::GameObject> ghost_;
};

} // namespace fw
