#pragma once
#include "framework/IComponent.h"
#include "framework/UIType.h"

#include <cstdint>
#include <functional>
#include <string>

namespace fw {

class UI;
// Called with the view after the view stack added or removed it.
using VIewComponentDelegate = std::function<void(UI*)>;

// Base of every game view: its type (whose name is its key in the view stack and its template's
// file name) and the canvas sorting order the stack gave it when it was last added, from which a
// view places its inner canvases. A view's template carries a canvas and a canvas scaler on its
// root besides this component.
class UI : public IComponent {
public:
    ::fw::_UIType _UIType = ::fw::_UIType::Root;
    std::int32_t sortingOrder = 0;
    VIewComponentDelegate AddDelegate;
    VIewComponentDelegate RemoveDelegate;

    // The view's name: UIType's text of its type (not the component's object name).
    std::string Name() const { return UIType::NameOf(_UIType); }
    // Closes this view through the view stack.
    void Remove();
    // Destroys the view's scene object (at the end of the frame).
    void Dispose() override;
};

} // namespace fw
