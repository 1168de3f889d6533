#pragma once
#include "engine/core/Ref.h"
#include "framework/IComponent.h"

namespace games {

// The start-up of every game scene: the coin text follows the balance, the device options for
// play, the language, the per-scene services in their fixed order, today's sign-in date, and the
// root view, which starts the chosen game once the SDK is ready.
class Init : public fw::IComponent {
public:
    static inline engine::Ref<Init> Instance;

protected:
    void Awake() override;
    void Start() override;
};

} // namespace games
