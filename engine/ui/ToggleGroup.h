#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching off is allowed). Toggles join
// by naming the group; a destroyed toggle drops out by itself.
class ToggleGroup : public UIBehaviour {
public:
    // The copy's toggles join it as they are enabled.
    std::shared_ptr<Component> CopyComponent() const override {
        auto copy = std::make_shared<ToggleGroup>(*this);
        copy->toggles_.clear();
        return copy;
    }
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle off (with their callbacks when `sendCallback`).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    // One on when switching off is not allowed, never more than one.
    void EnsureValidState();
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<Toggle*> Toggles() const;
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
