#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/Text.h"
#include "framework/ReferenceCollector.h"
#include "framework/UI.h"

#include <memory>
#include <string>
#include <vector>

namespace games {

// What the board games' tutorial overlays share: the screen dimmed but for a hole around the
// step's target, the target lifted above the dim layer so that it is the one thing a tap reaches,
// a hand pointing at it and the step's text in one of two boxes. GuideMaskComponent draws the hole.
// A lifted target gets its own sorting back when the overlay closes.
class GameGuideOverlay : public fw::UI {
public:
    engine::Ref<engine::GameObject> guide;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CutoutImage> mask;
    std::shared_ptr<engine::Material> materialY = std::make_shared<engine::Material>("GuideMaskRound");
    std::shared_ptr<engine::Material> materialF = std::make_shared<engine::Material>("GuideMaskSquare");
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::Canvas> handC;
    engine::Ref<engine::GameObject> pos1, pos2;
    engine::Ref<engine::Text> des1, des2;
    float radius = 0.3f;
    engine::Vector3 addUpPos{0, 0.5f, 0};  // world units above the anchor
    engine::Ref<engine::Canvas> targetC;

    // A round hole around `target`, the hand lifted above the dim beside it.
    void MaskToYuan(engine::GameObject* target);
    // A square hole around `target`, the hand still beside it.
    void MaskToFang(engine::GameObject* target);
    // Closes the overlay.
    void SetGuideMaks();

protected:
    // The overlay's own canvas and the shared members from its reference table.
    void SetUpOverlay(fw::ReferenceCollector* refs);
    // The text of `key` in the first or `second` box, which is shown and, when `at` is given,
    // placed above that world point.
    void ShowDes(const std::string& key, bool second, const engine::Vector3* at);
    void Lift(engine::GameObject* target);
    void PutBack();

private:
    struct Lifted {
        engine::Ref<engine::Canvas> canvas;
        bool added = false;
        bool overrideSorting = false;
        int sortingOrder = 0;
    };
    std::vector<Lifted> lifted_;
};

} // namespace games
