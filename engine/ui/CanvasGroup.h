#pragma once
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;

// Alpha, interaction and ray-cast blocking for a whole subtree. Groups multiply down the
// hierarchy until one that ignores its parent groups; a disabled group counts for nothing.
class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<CanvasGroup>(*this); }
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    // What the groups on `object` and above it say for that object.
    static float AlphaFor(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return blocksRaycasts_; }

private:
    void Notify();
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
