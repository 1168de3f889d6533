#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "games/guide/GameGuideOverlay.h"

#include <memory>

namespace games {

class Bubble;

// The crazy-bomb tutorial overlay: the screen dimmed but for a round hole around the step's target
// (a prop button or a bubble), the target lifted above the dim layer so that it is the one thing a
// tap reaches, a hand pointing at it and the step's text. The HUD decides the steps;
// GuideMaskComponent draws the hole. A lifted target gets its own sorting back when the overlay closes.
class GuidelinesComponent : public GameGuideOverlay {
public:
    static inline engine::Ref<GuidelinesComponent> Instance;

    engine::Ref<engine::GameObject> pos3, pos4;
    engine::Ref<engine::Text> des3, des4;

    void MaskToYuan(engine::GameObject* target);
    void MaskToFang(engine::GameObject* target);
    void GuideDes(const std::shared_ptr<Bubble>& guideBubble);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace games
