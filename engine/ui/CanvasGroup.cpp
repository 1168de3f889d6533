/*
 * Finds the alpha, interaction and ray-cast state of an object by walking up from it and combining
 * the enabled groups on the way. Nothing is cached, so each query reads the groups' current
 * values. The setters go the other way: they store a value, then tell the active UI behaviours in
 * the subtree below.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

#include <functional>

namespace engine {
namespace {

// Calls `fn` on each enabled group from `object` up, stopping after one that ignores its parents.
void WalkGroups(const GameObject* object, const std::function<void(const CanvasGroup&)>& fn) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        bool stop = false;
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            fn(*group);
            // The flag is tested only after the object's last group, so groups sharing an object
            // all count, whatever their order.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

// Inactive behaviours are skipped, but the descent continues through their object to its children.
void NotifySubtree(GameObject* object) {
    for (auto* ui : object->GetComponents<UIBehaviour>())
        if (ui->IsActiveAndEnabled()) ui->OnCanvasGroupChanged();
    for (const auto& child : object->Children())
        if (!child->IsDestroyed()) NotifySubtree(child.get());
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
    Notify();
}

void CanvasGroup::SetInteractable(bool value) {
    interactable_ = value;
    Notify();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    blocksRaycasts_ = value;
    Notify();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    ignoreParentGroups_ = value;
    Notify();
}

void CanvasGroup::Notify() {
    // A group not attached to an object only stores the value.
    if (GetGameObject() && !IsDestroyed()) NotifySubtree(GetGameObject());
}

float CanvasGroup::AlphaFor(const GameObject* object) {
    float alpha = 1;
    // Two groups at 0.5 give 0.25; without groups the result stays 1.
    WalkGroups(object, [&](const CanvasGroup& g) { alpha *= g.alpha_; });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable_; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts_; });
    return allowed;
}

} // namespace engine
