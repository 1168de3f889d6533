#include "games/crazybomb/GuidelinesComponent.h"

#include "engine/anim/Tweens.h"
#include "framework/Data.h"
#include "framework/ReferenceCollector.h"
#include "framework/UIComponent.h"
#include "games/crazybomb/Bubble.h"
#include "games/crazybomb/UICrazyBomb.h"
#include "games/guide/GuideMaskComponent.h"
#include "sdk/core/LanguagesTool.h"

namespace games {

void GuidelinesComponent::Awake() {
    _UIType = fw::_UIType::UICrazyGuide;
    Instance = engine::Ref<GuidelinesComponent>(this);
    auto* refs = GetComponent<fw::ReferenceCollector>();
    auto object = [refs](const std::string& key) { return refs ? refs->Get<engine::GameObject>(key) : nullptr; };
    auto text = [&](const std::string& key) {
        auto* go = object(key);
        return engine::Ref<engine::Text>(go ? go->GetComponent<engine::Text>() : nullptr);
    };
    guide = engine::Ref<engine::GameObject>(GetGameObject());
    canvas = engine::Ref<engine::Canvas>(GetGameObject()->GetComponent<engine::Canvas>());
    if (auto* m = object("mask")) mask = engine::Ref<engine::CutoutImage>(m->GetComponent<engine::CutoutImage>());
    if (auto* h = object("hand")) {
        hand = engine::Ref<engine::Transform>(h->GetTransform());
        handC = engine::Ref<engine::Canvas>(h->GetComponent<engine::Canvas>());
    }
    pos1 = engine::Ref<engine::GameObject>(object("pos1"));
    pos2 = engine::Ref<engine::GameObject>(object("pos2"));
    pos3 = engine::Ref<engine::GameObject>(object("pos3"));
    pos4 = engine::Ref<engine::GameObject>(object("pos4"));
    des1 = text("des1");
    des2 = text("des2");
    des3 = text("des3");
    des4 = text("des4");
}

void GuidelinesComponent::OnDestroy() {
    PutBack();
    if (Instance.Get() == this) Instance = {};
}

void GuidelinesComponent::Lift(engine::GameObject* target) {
    Lifted record;
    auto* own = target->GetComponent<engine::Canvas>();
    if (!own) {
        own = target->AddComponent<engine::Canvas>();
        record.added = true;
    }
    record.canvas = engine::Ref<engine::Canvas>(own);
    record.overrideSorting = own->OverrideSorting();
    record.sortingOrder = own->SortingOrder();
    bool known = false;
    for (const auto& l : lifted_) known = known || l.canvas.Get() == own;
    if (!known) lifted_.push_back(record);
    own->SetOverrideSorting(true);
    own->SetSortingOrder(sortingOrder + 10);
    targetC = engine::Ref<engine::Canvas>(own);
}

void GuidelinesComponent::PutBack() {
    for (auto& l : lifted_) {
        auto* c = l.canvas.Get();
        if (!c) continue;
        c->SetOverrideSorting(l.added ? false : l.overrideSorting);
        if (!l.added) c->SetSortingOrder(l.sortingOrder);
    }
    lifted_.clear();
}

void GuidelinesComponent::MaskToYuan(engine::GameObject* target) {
    if (!target) return;
    Lift(target);
    if (auto* h = handC.Get()) h->SetSortingOrder(sortingOrder + 15);
    if (auto* m = mask.Get()) m->SetMaterial(materialY);
    radius = 0.3f;
    const auto world = target->GetTransform()->Position();
    if (auto* h = hand.Get()) {
        h->GetGameObject()->SetActive(true);
        h->SetPosition(world + engine::Vector3{radius, -radius, 0});
    }
    if (auto* holes = GuideMaskComponent::Instance.Get())
        holes->InitMaskToYuan(canvas.Get(), mask ? mask->GetGameObject() : nullptr, target, world);
}

void GuidelinesComponent::MaskToFang(engine::GameObject* target) {
    if (!target) return;
    Lift(target);
    if (auto* h = handC.Get()) h->SetSortingOrder(sortingOrder + 15);
    if (auto* m = mask.Get()) m->SetMaterial(materialF);
    radius = 0.3f;
    const auto world = target->GetTransform()->Position();
    if (auto* h = hand.Get()) {
        engine::Tweens::Kill(h);
        h->SetPosition(world + engine::Vector3{radius, -radius, 0});
    }
    if (auto* holes = GuideMaskComponent::Instance.Get())
        holes->InitMaskToFang(canvas.Get(), mask ? mask->GetGameObject() : nullptr, target, world);
}

void GuidelinesComponent::GuideDes(const std::shared_ptr<Bubble>& guideBubble) {
    for (const auto& p : {pos1, pos2, pos3, pos4})
        if (auto* panel = p.Get()) panel->SetActive(false);
    const char* key = nullptr;
    int anchor = -1;
    bool second = false;
    switch (fw::Data::GuideDazi()) {
        case 0: key = "Bomb"; anchor = 0; break;
        case 2: key = "Rearrange"; anchor = 1; break;
        case 3: key = "ColorCleaner"; anchor = 2; second = true; break;
        case 5: key = "FullScreenClear"; anchor = 3; second = true; break;
        case 12: key = "HowToPlayDes"; break;
        default: return;
    }
    auto* box = second ? pos2.Get() : pos1.Get();
    auto* text = second ? des2.Get() : des1.Get();
    if (!box) return;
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
    box->SetActive(true);
    if (text) text->SetText(sdk::LanguagesTool::Ins()->GetTextByKey(key));
    box->GetTransform()->SetPosition(at + addUpPos);
}

void GuidelinesComponent::SetGuideMaks() {
    if (auto* stack = fw::UIComponent::instance.Get()) stack->Remove(fw::_UIType::UICrazyGuide);
}

} // namespace games
