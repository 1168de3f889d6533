#pragma once
#include "engine/core/Ref.h"
#include "framework/IComponent.h"

namespace games {

// Stand-in until the pop-star board arrives: the board component the root view adds and the
// player state saves through. The real board replaces this header in place.
class PopStarBubbleComponent : public fw::IComponent {
public:
    static inline engine::Ref<PopStarBubbleComponent> Instance;
    void Save() {}

protected:
    void Awake() override { Instance = engine::Ref<PopStarBubbleComponent>(this); }
};

} // namespace games
