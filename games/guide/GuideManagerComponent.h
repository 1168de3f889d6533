#pragma once
#include "engine/core/Ref.h"
#include "framework/IComponent.h"

namespace games {

// The table-driven guide engine's component on every game scene's start-up object. Nothing starts
// the engine in the games: the component only records itself; its set-up and steps arrive with the
// guide engine, which completes this class in place.
class GuideManagerComponent : public fw::IComponent {
public:
    static inline engine::Ref<GuideManagerComponent> Instance;

protected:
    void Awake() override { Instance = engine::Ref<GuideManagerComponent>(this); }
};

} // namespace games
