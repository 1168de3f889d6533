/*
 * Points a tutorial step at its target: Lift raises the target's canvas above the overlay, the two
 * mask methods place the hand and pass the target to GuideMaskComponent for the hole, and ShowDes
 * fills a text box. SetUpOverlay has to run first, since it fetches the canvas, mask, hand and
 * boxes that the others use. Lift keeps each canvas's former sorting in a list, and PutBack
 * restores from that list and empties it. Raising a second target does not lower the first; both
 * stay up until PutBack.
 */
#include "games/guide/GameGuideOverlay.h"

#include "engine/anim/Tweens.h"
#include "framework/UIComponent.h"
#include "games/guide/GuideMaskComponent.h"
#include "games/shell/ViewParts.h"

namespace games {

void GameGuideOverlay::SetUpOverlay(fw::ReferenceCollector* refs) {
    guide = engine::Ref<engine::GameObject>(GetGameObject());
    canvas = engine::Ref<engine::Canvas>(GetGameObject()->GetComponent<engine::Canvas>());
    mask = ComponentOf<engine::CutoutImage>(ObjectOf(refs, "mask"));
    if (auto* h = ObjectOf(refs, "hand").Get()) {
        hand = engine::Ref<engine::Transform>(h->GetTransform());
        handC = engine::Ref<engine::Canvas>(h->GetComponent<engine::Canvas>());
    }
    pos1 = ObjectOf(refs, "pos1");
    pos2 = ObjectOf(refs, "pos2");
    des1 = ComponentOf<engine::Text>(ObjectOf(refs, "des1"));
    des2 = ComponentOf<engine::Text>(ObjectOf(refs, "des2"));
}

void GameGuideOverlay::Lift(engine::GameObject* target) {
    if (!target) return;
    Lifted record;
    auto* own = target->GetComponent<engine::Canvas>();
    if (!own) {
        own = target->AddComponent<engine::Canvas>();
        record.added = true;
    }
    // The old sorting must be read before it is overridden below, or PutBack would restore the
    // raised values.
    record.canvas = engine::Ref<engine::Canvas>(own);
    record.overrideSorting = own->OverrideSorting();
    record.sortingOrder = own->SortingOrder();
    // A canvas that is already lifted keeps its first record. A second one would hold the raised
    // order and, restored last, would leave the target above its place.
    bool known = false;
    for (const auto& l : lifted_) known = known || l.canvas.Get() == own;
    if (!known) lifted_.push_back(record);
    own->SetOverrideSorting(true);
    own->SetSortingOrder(sortingOrder + 10);
    targetC = engine::Ref<engine::Canvas>(own);
}

// Targets destroyed in the meantime are skipped. A canvas that Lift added stays on its object with
// overriding switched off, so a later Lift finds it and treats it as the object's own.
void GameGuideOverlay::PutBack() {
    for (auto& l : lifted_) {
        auto* c = l.canvas.Get();
        if (!c) continue;
        c->SetOverrideSorting(l.added ? false : l.overrideSorting);
        if (!l.added) c->SetSortingOrder(l.sortingOrder);
    }
    lifted_.clear();
}

void GameGuideOverlay::MaskToYuan(engine::GameObject* target) {
    if (!target) return;
    Lift(target);
    // The hand goes above the target, which Lift put at +10; with an overlay order of 50 the
    // target is at 60 and the hand at 65.
    if (auto* h = handC.Get()) h->SetSortingOrder(sortingOrder + 15);
    if (auto* m = mask.Get()) m->SetMaterial(materialY);
    radius = 0.3f;
    const auto world = target->GetTransform()->Position();
    // The hand sits to the lower right of the target's position: a target at (1, 2, 0) puts it at
    // (1.3, 1.7, 0).
    if (auto* h = hand.Get()) h->SetPosition(world + engine::Vector3{radius, -radius, 0});
    if (auto* holes = GuideMaskComponent::Instance.Get())
        holes->InitMaskToYuan(canvas.Get(), mask ? mask->GetGameObject() : nullptr, target, world);
}

void GameGuideOverlay::MaskToFang(engine::GameObject* target) {
    if (!target) return;
    Lift(target);
    if (auto* m = mask.Get()) m->SetMaterial(materialF);
    radius = 0.3f;
    const auto world = target->GetTransform()->Position();
    if (auto* h = hand.Get()) {
        // A tween still moving the hand would overwrite the position set next, so it is ended
        // first.
        engine::Tweens::Kill(h);
        h->SetPosition(world + engine::Vector3{radius, -radius, 0});
    }
    if (auto* holes = GuideMaskComponent::Instance.Get())
        holes->InitMaskToFang(canvas.Get(), mask ? mask->GetGameObject() : nullptr, target, world);
}

// Without `at` the box stays where it is. With the default addUpPos an anchor at height 2 puts the
// box at 2.5. The other box is not hidden here.
void GameGuideOverlay::ShowDes(const std::string& key, bool second, const engine::Vector3* at) {
    auto* box = second ? pos2.Get() : pos1.Get();
    auto* text = second ? des2.Get() : des1.Get();
    if (!box) return;
    box->SetActive(true);
    if (text) text->SetText(Tr(key));
    if (at) box->GetTransform()->SetPosition(*at + addUpPos);
}

void GameGuideOverlay::SetGuideMaks() { Close(_UIType); }

} // namespace games
