#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace sdk {

// Shows the localised text of `LanguageKey` on its own text element when it starts and again after
// every change of country (a first run's device answer may come after the screens were labelled);
// the font stays as the template set it.
class LanguageText : public engine::Behaviour {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<LanguageText>(*this); }
    void RemapReferences(const engine::CopyMap& map) override { map.Remap(text); }
    std::string LanguageKey;
    engine::Ref<engine::Text> text;

    void Start() override;
    // Shows the key's text in the current language; the tool's changes call it again.
    void Refresh();
};

} // namespace sdk
