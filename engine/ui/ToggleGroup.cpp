/*
 * Enforces the one-on rule over a list of references to toggles, kept in registration order.
 * Toggles add and remove themselves and report being turned on; the group answers by switching the
 * others off through their own setters, which call back into AnyTogglesOn and AllowSwitchOff.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& ref : toggles_)
        if (Toggle* t = ref.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    for (const auto& ref : toggles_)
        if (ref.Get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also sweeps out references whose toggle is gone.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& ref) { return !ref || ref.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // A snapshot, so callbacks that register or unregister toggles do not disturb the loop below.
    const auto toggles = Toggles();
    if (std::find(toggles.begin(), toggles.end(), toggle) == toggles.end()) {
        Log::Error("ToggleGroup: " + (toggle ? toggle->GetGameObject()->Name() : std::string("(none)")) +
                   " is not part of the group");
        return;
    }
    for (Toggle* other : toggles) {
        if (other == toggle) continue;
        if (sendCallback) other->SetIsOn(false);
        else other->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::EnsureValidState() {
    auto toggles = Toggles();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->SetIsOn(true);
        // Set notifies the group only while both group and toggle are active, so this call covers
        // the other cases.
        NotifyToggleOn(toggles.front());
    }
    const auto active = ActiveToggles();
    if (active.size() > 1) {
        Toggle* first = GetFirstActiveToggle();
        // The first in registration order wins: with B and C on, C goes off.
        for (Toggle* t : active)
            if (t != first) t->SetIsOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

// Active here means switched on, not active in the hierarchy.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Toggles())
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff_;
    // Without this, the last toggle on would turn itself back on in Toggle::Set. Callbacks run
    // during the loop see the temporary value.
    allowSwitchOff_ = true;
    for (Toggle* t : Toggles()) {
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = old;
}

} // namespace engine
