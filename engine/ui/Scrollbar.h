#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"

#include <cstdint>

namespace engine {

// A bar with a handle that shows and sets a value from 0 to 1. The handle spans `size` of its
// parent (the sliding area) and sits at `value` along the direction; dragging the handle sets the
// value, and pressing the bar beside the handle moves it a handle's length a frame towards the
// pointer until it gets there. With steps above 1 the value snaps to them.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
public:
    std::shared_ptr<Component> CopyComponent() const override {
        auto copy = std::make_shared<Scrollbar>(*this);
        copy->pressedBeside_ = false;
        copy->pressCamera_ = nullptr;
        copy->lastStepFrame_ = -1;
        copy->offset_ = {};
        return copy;
    }
    void RemapReferences(const CopyMap& map) override {
        Selectable::RemapReferences(map);
        map.Remap(handleRect_);
        onValueChanged.RemapForCopy(map);
    }
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    using ScrollEvent = Event<float>;
    ScrollEvent onValueChanged;

    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* handle);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);
    // Stepped when numberOfSteps > 1.
    float Value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float Size() const { return size_; }
    void SetSize(float size);
    int NumberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int steps);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnRectTransformDimensionsChange() override;

private:
    int Axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool ReverseValue() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    RectTransform* ContainerRect() const;
    void Set(float value, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    void StepTowardsPointer();

    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    Vector2 offset_;
    bool pressedBeside_ = false;  // held down on the bar, not on the handle, and not dragging
    Vector2 pressPoint_;
    Ref<Camera> pressCamera_;
    std::int64_t lastStepFrame_ = -1;
};

} // namespace engine
