/*
 * Shows the two visible parts of a tutorial step: MaskToFang cuts the hole and sets the hand
 * moving, and GuideDes picks the text from the saved step number. The text is placed at one of the
 * HUD's poss anchors, so the HUD has to be set up before GuideDes can place it. OnDestroy puts the
 * lifted targets back before the view gives up Instance.
 */
#include "games/popstar/UIPopStarGuide.h"

#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/Data.h"
#include "framework/ReferenceCollector.h"
#include "framework/UIComponent.h"
#include "games/guide/GuideMaskComponent.h"
#include "games/popstar/UIPopStar.h"

namespace games {

using fw::Data;

void UIPopStarGuide::Awake() {
    _UIType = fw::_UIType::UIPopStarGuide;
    Instance = engine::Ref<UIPopStarGuide>(this);
    SetUpOverlay(GetComponent<fw::ReferenceCollector>());
}

void UIPopStarGuide::OnDestroy() {
    PutBack();
    // Cleared only while it still points here, so an overlay that has taken over Instance in the
    // meantime keeps it.
    if (Instance.Get() == this) Instance = {};
}

void UIPopStarGuide::MaskToFang(engine::GameObject* go1, engine::GameObject* go2) {
    if (!go1 || !go2) return;
    Lift(go1);
    Lift(go2);
    if (auto* m = mask.Get()) m->SetMaterial(materialF);
    if (auto* h = hand.Get()) {
        // The move below loops without end (-1), so the one from an earlier call has to be stopped
        // or both would pull at the hand.
        engine::Tweens::Kill(h);
        h->SetPosition(go1->GetTransform()->Position());
        engine::TweenMove(h, go2->GetTransform()->Position(), 1.0f)->SetEase(engine::Ease::Linear).SetLoops(-1);
    }
    const auto p1 = go1->GetTransform()->LocalPosition();
    const auto p2 = go2->GetTransform()->LocalPosition();
    auto* r1 = dynamic_cast<engine::RectTransform*>(go1->GetTransform());
    auto* r2 = dynamic_cast<engine::RectTransform*>(go2->GetTransform());
    engine::Vector3 centre = (go1->GetTransform()->Position() + go2->GetTransform()->Position()) * 0.5f;
    // For rectangles the middle is taken between a corner of each, which does not depend on where
    // their pivots lie; the plain positions are the fallback.
    if (r1 && r2) centre = (r1->GetWorldCorners()[0] + r2->GetWorldCorners()[2]) * 0.5f;
    if (auto* holes = GuideMaskComponent::Instance.Get()) {
        const auto local = GuideMaskComponent::WordToCanvasPos(canvas.Get(), centre);
        // Each side is the distance between the two local positions plus 160: with go1 at (0, 0)
        // and go2 at (80, 80) the hole is 240 by 240. The differences are signed, so go2 must have
        // the larger x and y, and both objects need the same parent for the subtraction to hold.
        holes->InitMaskToFang(canvas.Get(), mask ? mask->GetGameObject() : nullptr, p2.x - p1.x + 160, p2.y - p1.y + 160,
                              {local.x, local.y, 0});
    }
}

void UIPopStarGuide::GuideDes(const std::shared_ptr<PopStarBubble>&) {
    if (auto* p = pos1.Get()) p->SetActive(false);
    if (auto* p = pos2.Get()) p->SetActive(false);
    const char* key = nullptr;
    int anchor = -1;
    bool second = false;
    // Steps 1 and 4, and those past 5, have no text and leave with both panels hidden.
    switch (Data::PopStarGuideDazi()) {
        case 0: key = "Bomb"; anchor = 0; break;
        case 2: key = "Rearrange"; anchor = 1; break;
        case 3: key = "ColorCleaner"; anchor = 2; second = true; break;
        case 5: key = "FullScreenClear"; anchor = 3; second = true; break;
        default: return;
    }
    auto* hud = UIPopStar::Instance.Get();
    const bool placed = hud && anchor < static_cast<int>(hud->poss.size()) && hud->poss[static_cast<size_t>(anchor)];
    const engine::Vector3 at = placed ? hud->poss[static_cast<size_t>(anchor)]->Position() : engine::Vector3{};
    ShowDes(key, second, placed ? &at : nullptr);
}

} // namespace games
