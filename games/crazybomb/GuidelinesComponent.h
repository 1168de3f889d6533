#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/Text.h"
#include "framework/UI.h"

#include <memory>
#include <vector>

namespace games {

class Bubble;

// The crazy-bomb tutorial overlay: the screen dimmed but for a round hole around the step's target
// (a prop button or a bubble), the target lifted above the dim layer so that it is the one thing a
// tap reaches, a hand pointing at it and the step's text. The HUD decides the steps;
// GuideMaskComponent draws the hole. A lifted target gets its own sorting back when the overlay closes.
class GuidelinesComponent : public fw::UI {
public:
    static inline engine::Ref<GuidelinesComponent> Instance;

    engine::Ref<engine::GameObject> guide;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CutoutImage> mask;
    std::shared_ptr<engine::Material> materialY = std::make_shared<engine::Material>("GuideMaskRound");
    std::shared_ptr<engine::Material> materialF = std::make_shared<engine::Material>("GuideMaskSquare");
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::Canvas> handC;
    engine::Ref<engine::GameObject> pos1, pos2, pos3, pos4;
    engine::Ref<engine::Text> des1, des2, des3, des4;
    float radius = 0.3f;
    engine::Vector3 addUpPos{0, 0.5f, 0};  // world units above the anchor
    engine::Ref<engine::Canvas> targetC;

    void MaskToYuan(engine::GameObject* target);
    void MaskToFang(engine::GameObject* target);
    void GuideDes(const std::shared_ptr<Bubble>& guideBubble);
    void SetGuideMaks();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Lift(engine::GameObject* target);
    void PutBack();
    struct Lifted {
        engine::Ref<engine::Canvas> canvas;
        bool added = false;
        bool overrideSorting = false;
        int sortingOrder = 0;
    };
    std::vector<Lifted> lifted_;
};

} // namespace games
