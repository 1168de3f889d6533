#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch: a tap flips isOn and calls onValueChanged with the new value; its graphic (the
// checkmark) shows while on. In a group, turning one on turns the others off, and the last one on
// cannot be turned off unless the group allows switching off (the callback still hears "on").
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    std::shared_ptr<Component> CopyComponent() const override {
        auto copy = std::make_shared<Toggle>(*this);
        copy->checkFade_ = {};
        return copy;
    }
    void RemapReferences(const CopyMap& map) override;
    enum class ToggleTransition { None = 0, Fade = 1 };
    using ToggleEvent = Event<bool>;
    ToggleEvent onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleTransition GetToggleTransition() const { return toggleTransition_; }
    void SetToggleTransition(ToggleTransition transition) { toggleTransition_ = transition; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);
    void InternalToggle();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
    TintFade checkFade_;
};

} // namespace engine
