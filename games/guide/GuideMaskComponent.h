#pragma once
#include "engine/core/Ref.h"
#include "framework/IComponent.h"

namespace games {

// Stand-in until the tutorial overlays arrive: the component the board games' root view adds for
// their tutorial's hole. The real overlay replaces this header in place.
class GuideMaskComponent : public fw::IComponent {};

} // namespace games
