#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace sdk {

// Shows the localised text of `LanguageKey` on its own text element when it first starts; the font
// stays as the template set it. It reads once: a later change of country shows at the next start.
class LanguageText : public engine::Behaviour {
public:
    std::string LanguageKey;
    engine::Ref<engine::Text> text;

    void Start() override;
};

} // namespace sdk
