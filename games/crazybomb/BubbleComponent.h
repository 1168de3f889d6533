#pragma once
#include "engine/core/Ref.h"
#include "framework/IComponent.h"

namespace games {

// Stand-in until the crazy-bomb board arrives: the board component the root view adds and the
// player state saves through. The real board replaces this header in place.
class BubbleComponent : public fw::IComponent {
public:
    static inline engine::Ref<BubbleComponent> Instance;
    void Save() {}

protected:
    void Awake() override { Instance = engine::Ref<BubbleComponent>(this); }
};

} // namespace games
