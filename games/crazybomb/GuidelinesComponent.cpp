/*
 * Places the cut-out and the text of a crazy-bomb guide step. UICrazyBomb::SetGuideDazi calls
 * MaskToYuan with the button or bubble icon and then GuideDes, which reads the step number from
 * Data rather than from an argument, so the step must be stored beforehand. Awake fills the panels
 * and publishes the Instance through which the HUD reaches a live overlay.
 */
#include "games/crazybomb/GuidelinesComponent.h"

#include "framework/Data.h"
#include "framework/ReferenceCollector.h"
#include "games/crazybomb/Bubble.h"
#include "games/crazybomb/UICrazyBomb.h"
#include "games/shell/ViewParts.h"

namespace games {

void GuidelinesComponent::Awake() {
    _UIType = fw::_UIType::UICrazyGuide;
    Instance = engine::Ref<GuidelinesComponent>(this);
    auto* refs = GetComponent<fw::ReferenceCollector>();
    SetUpOverlay(refs);
    pos3 = ObjectOf(refs, "pos3");
    pos4 = ObjectOf(refs, "pos4");
    des3 = ComponentOf<engine::Text>(ObjectOf(refs, "des3"));
    des4 = ComponentOf<engine::Text>(ObjectOf(refs, "des4"));
}

void GuidelinesComponent::OnDestroy() {
    PutBack();
    // Instance is cleared only while it still names this overlay; a newer one that has registered
    // itself keeps its place.
    if (Instance.Get() == this) Instance = {};
}

// The hand may have been hidden by the template: a round hole always shows it.
void GuidelinesComponent::MaskToYuan(engine::GameObject* target) {
    if (!target) return;
    if (auto* h = hand.Get()) h->GetGameObject()->SetActive(true);
    GameGuideOverlay::MaskToYuan(target);
}

// The hand stays above the dim beside a square hole too.
void GuidelinesComponent::MaskToFang(engine::GameObject* target) {
    if (!target) return;
    GameGuideOverlay::MaskToFang(target);
    if (auto* h = handC.Get()) h->SetSortingOrder(sortingOrder + 15);
}

void GuidelinesComponent::GuideDes(const std::shared_ptr<Bubble>& guideBubble) {
    for (const auto& p : {pos1, pos2, pos3, pos4})
        if (auto* panel = p.Get()) panel->SetActive(false);
    const char* key = nullptr;
    int anchor = -1;
    bool second = false;
    // Picks text key, anchor and text variant by step. Step 3 gives "ColorCleaner" at poss[2], the
    // HUD's "Pos3", with second set. Step 12 has no anchor and uses the bubble's icon. Steps 1 and
    // 4 reach default: the panels are already hidden, so the hole stands without text.
    switch (fw::Data::GuideDazi()) {
        case 0: key = "Bomb"; anchor = 0; break;
        case 2: key = "Rearrange"; anchor = 1; break;
        case 3: key = "ColorCleaner"; anchor = 2; second = true; break;
        case 5: key = "FullScreenClear"; anchor = 3; second = true; break;
        case 12: key = "HowToPlayDes"; break;
        default: return;
    }
    engine::Vector3 at;
    if (anchor >= 0) {
        auto* hud = UICrazyBomb::Instance.Get();
        if (!hud || anchor >= static_cast<int>(hud->poss.size()) || !hud->poss[static_cast<size_t>(anchor)]) return;
        at = hud->poss[static_cast<size_t>(anchor)]->Position();
    } else {
        auto* icon = guideBubble ? guideBubble->icon.Get() : nullptr;
        if (!icon) return;
        at = icon->GetTransform()->Position();
    }
    ShowDes(key, second, &at);
}

} // namespace games
