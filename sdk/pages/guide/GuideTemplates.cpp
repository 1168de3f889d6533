// The templates of the generic guide overlays, under the resource paths of SDKCommonResConfig: a
// dimmed screen whose tap moves the guide on, a line of guide text and a pulsing hand.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/pages/guide/JQGuideView.h"
#include "sdk/pages/guide/JQGuideView_ButtonClick.h"
#include "sdk/pages/withdraw/PayPageParts.h"

namespace sdk {
namespace {

using engine::GameObject;

// A full-screen area that advances the guide when tapped.
template <class View>
GameObject* TapArea(GameObject* root, View* view, float alpha) {
    auto* area = engine::ui::MakeStretched(root, "TapArea");
    area->AddComponent<engine::Image>()->SetColor({0, 0, 0, alpha});
    auto* button = area->AddComponent<engine::Button>();
    button->onClick.AddPersistent(engine::Ref<View>(view), [](View& v) { v.OnNextGuideClick(); });
    return area;
}

GameObject* Hand(GameObject* parent) {
    auto* hand = engine::ui::MakeImage(parent, "hand", "Texture/SDK/finger", {40, -70});
    hand->GetComponent<engine::Image>()->SetRaycastTarget(false);
    return hand;
}

engine::TemplateRegistration guideViewTemplate("UI/SDKCommon/GuideView", [] {
    auto* root = engine::ui::MakeCanvasRoot("JQGuideView");
    auto* view = root->AddComponent<JQGuideView>();
    TapArea(root, view, 0.6f);
    auto* tip = paypage::Panel(root, "TextBg", {0, -360}, {620, 120}, paypage::Card);
    tip->GetComponent<engine::Image>()->SetRaycastTarget(false);
    paypage::Label(tip, "GuideText", {0, 0}, {580, 100}, 34, "GuideTapTheButton");
    auto* target = engine::ui::MakeRect(root, "target", {0, 0}, {10, 10});
    view->target = engine::Ref<engine::Transform>(target->GetTransform());
    view->hand = engine::Ref<engine::Transform>(Hand(target)->GetTransform());
    return root;
});

engine::TemplateRegistration buttonClickTemplate("UI/SDKCommon/GuideView_ButtonClick", [] {
    auto* root = engine::ui::MakeCanvasRoot("JQGuideView_ButtonClick");
    auto* view = root->AddComponent<JQGuideView_ButtonClick>();
    TapArea(root, view, 0.0f);
    // Above the tap area: while a forced guide waits, a tap beside the button is swallowed.
    auto* mask = engine::ui::MakeStretched(root, "LockMask");
    mask->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    auto* tip = paypage::Panel(mask, "TextBg", {0, -360}, {620, 120}, paypage::Card);
    paypage::Label(tip, "GuideText", {0, 0}, {580, 100}, 34, "GuideTapTheButton");
    auto* handRoot = engine::ui::MakeRect(root, "guideHand", {0, 0}, {10, 10});
    Hand(handRoot);
    view->LockMask = engine::Ref<GameObject>(mask);
    view->guideHand = engine::Ref<GameObject>(handRoot);
    return root;
});

} // namespace
} // namespace sdk
