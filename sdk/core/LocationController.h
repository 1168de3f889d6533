#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace sdk {

// Shows the localised text of `id` when it first starts and, in Thailand, switches the element to
// the Thai font (with a blank id only the font changes). Outside Thailand the element keeps its font.
class LocationController : public engine::Behaviour {
public:
    std::string id;
    // Set in the template, else the text element of its own object.
    engine::Ref<engine::Text> text;

    void Start() override;
};

} // namespace sdk
