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
#include "sdk/core/LanguagesTool.h"

namespace games {

using fw::Data;

namespace {

std::string Tr(const std::string& key) {
    auto* tool = sdk::LanguagesTool::Ins();
    return tool ? tool->GetTextByKey(key) : std::string();
}

} // namespace

void UIPopStarGuide::Awake() {
    _UIType = fw::_UIType::UIPopStarGuide;
    Instance = engine::Ref<UIPopStarGuide>(this);
    auto* refs = GetComponent<fw::ReferenceCollector>();
    auto object = [refs](const std::string& key) { return refs ? refs->Get<engine::GameObject>(key) : nullptr; };
    guide = engine::Ref<engine::GameObject>(GetGameObject());
    canvas = engine::Ref<engine::Canvas>(GetGameObject()->GetComponent<engine::Canvas>());
    if (auto* m = object("mask")) mask = engine::Ref<engine::CutoutImage>(m->GetComponent<engine::CutoutImage>());
    if (auto* h = object("hand")) {
        hand = engine::Ref<engine::Transform>(h->GetTransform());
        handC = engine::Ref<engine::Canvas>(h->GetComponent<engine::Canvas>());
    }
    pos1 = engine::Ref<engine::GameObject>(object("pos1"));
    pos2 = engine::Ref<engine::GameObject>(object("pos2"));
    if (auto* d = object("des1")) des1 = engine::Ref<engine::Text>(d->GetComponent<engine::Text>());
    if (auto* d = object("des2")) des2 = engine::Ref<engine::Text>(d->GetComponent<engine::Text>());
}

void UIPopStarGuide::OnDestroy() {
    PutBack();
    if (Instance.Get() == this) Instance = {};
}

void UIPopStarGuide::Lift(engine::GameObject* target) {
    if (!target) return;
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

void UIPopStarGuide::PutBack() {
    // A target lifted above the overlay goes back to its own sorting.
    for (auto& l : lifted_) {
        auto* c = l.canvas.Get();
        if (!c) continue;
        c->SetOverrideSorting(l.added ? false : l.overrideSorting);
        if (!l.added) c->SetSortingOrder(l.sortingOrder);
    }
    lifted_.clear();
}

void UIPopStarGuide::MaskToYuan(engine::GameObject* target) {
    if (!target) return;
    Lift(target);
    if (auto* h = handC.Get()) h->SetSortingOrder(sortingOrder + 15);
    if (auto* m = mask.Get()) m->SetMaterial(materialY);
    radius = 0.3f;
    const auto world = target->GetTransform()->Position();
    if (auto* h = hand.Get()) h->SetPosition(world + engine::Vector3{radius, -radius, 0});
    if (auto* holes = GuideMaskComponent::Instance.Get()) {
        holes->InitMaskToYuan(canvas.Get(), mask ? mask->GetGameObject() : nullptr, target, world);
    }
}

void UIPopStarGuide::MaskToFang(engine::GameObject* target) {
    if (!target) return;
    Lift(target);
    if (auto* m = mask.Get()) m->SetMaterial(materialF);
    radius = 0.3f;
    const auto world = target->GetTransform()->Position();
    if (auto* h = hand.Get()) {
        engine::Tweens::Kill(h);
        h->SetPosition(world + engine::Vector3{radius, -radius, 0});
    }
    if (auto* holes = GuideMaskComponent::Instance.Get()) {
        holes->InitMaskToFang(canvas.Get(), mask ? mask->GetGameObject() : nullptr, target, world);
    }
}

void UIPopStarGuide::MaskToFang(engine::GameObject* go1, engine::GameObject* go2) {
    if (!go1 || !go2) return;
    Lift(go1);
    Lift(go2);
    if (auto* m = mask.Get()) m->SetMaterial(materialF);
    if (auto* h = hand.Get()) {
        engine::Tweens::Kill(h);
        h->SetPosition(go1->GetTransform()->Position());
        engine::TweenMove(h, go2->GetTransform()->Position(), 1.0f)->SetEase(engine::Ease::Linear).SetLoops(-1);
    }
    const auto p1 = go1->GetTransform()->LocalPosition();
    const auto p2 = go2->GetTransform()->LocalPosition();
    auto* r1 = dynamic_cast<engine::RectTransform*>(go1->GetTransform());
    auto* r2 = dynamic_cast<engine::RectTransform*>(go2->GetTransform());
    engine::Vector3 centre = (go1->GetTransform()->Position() + go2->GetTransform()->Position()) * 0.5f;
    if (r1 && r2) centre = (r1->GetWorldCorners()[0] + r2->GetWorldCorners()[2]) * 0.5f;
    if (auto* holes = GuideMaskComponent::Instance.Get()) {
        const auto local = GuideMaskComponent::WordToCanvasPos(canvas.Get(), centre);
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
    switch (Data::PopStarGuideDazi()) {
        case 0: key = "Bomb"; anchor = 0; break;
        case 2: key = "Rearrange"; anchor = 1; break;
        case 3: key = "ColorCleaner"; anchor = 2; second = true; break;
        case 5: key = "FullScreenClear"; anchor = 3; second = true; break;
        default: return;
    }
    auto* box = second ? pos2.Get() : pos1.Get();
    auto* text = second ? des2.Get() : des1.Get();
    if (!box) return;
    box->SetActive(true);
    if (text) text->SetText(Tr(key));
    auto* hud = UIPopStar::Instance.Get();
    if (hud && anchor < static_cast<int>(hud->poss.size()) && hud->poss[static_cast<size_t>(anchor)]) {
        box->GetTransform()->SetPosition(hud->poss[static_cast<size_t>(anchor)]->Position() + addUpPos);
    }
}

void UIPopStarGuide::SetGuideMaks() {
    if (auto* stack = fw::UIComponent::instance.Get()) stack->Remove(fw::_UIType::UIPopStarGuide);
}

} // namespace games
