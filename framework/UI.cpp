/*
 * Closes a view by its type, doing nothing without a view stack.
 */
#include "framework/UI.h"

#include "framework/UIComponent.h"

namespace fw {

void UI::Remove() {
    if (UIComponent* stack = UIComponent::instance.Get()) stack->Remove(_UIType);
}

void UI::Dispose() { IComponent::Dispose(); }

} // namespace fw
