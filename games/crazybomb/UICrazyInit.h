#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/UI.h"

namespace games {

// The crazy-bomb start screen over the HUD: Play restores the saved board (or lays a new one),
// brings the mascot in and closes the screen.
class UICrazyInit : public fw::UI {
public:
    static inline engine::Ref<UICrazyInit> Instance;
    engine::Ref<engine::GameObject> PlayBtn;
    void OnPlay();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace games
