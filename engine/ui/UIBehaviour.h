#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

// Base of the UI components: the behaviour callbacks the UI tree sends down. Keep overrides cheap;
// RectTransform calls OnRectTransformDimensionsChange whenever a rectangle actually changes size or
// place within its own space, which drags and tweens do every frame.
class UIBehaviour : public Behaviour {
public:
    // Active in the hierarchy and enabled.
    virtual bool IsActive() const { return IsActiveAndEnabled(); }
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnCanvasHierarchyChanged() {}
    virtual void OnCanvasGroupChanged() {}

    RectTransform* GetRectTransform() const;
};

} // namespace engine
