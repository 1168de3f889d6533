#pragma once
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// Building the controls in code, with the plain look of UIBuilder (white images tinted, centred
// texts): for the templates of views, tests and tools. Each returns the control's own object;
// the parts are children with fixed names ("Label", "Checkmark", "Placeholder", "Text",
// "Viewport", "Content", "Scrollbar Vertical", "Template", "Item", "Item Label"...).
namespace engine::ui {

// A button: an image with a centred "Label" text.
GameObject* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchoredPosition,
                       Vector2 size = {240, 80}, int fontSize = 32);
// A toggle: a box ("Background") with a "Checkmark" on the left and a "Label" beside it.
GameObject* MakeToggle(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchoredPosition,
                       Vector2 size = {300, 60}, bool isOn = false);
// An input field: a white box with a "Text" label and a grey "Placeholder".
GameObject* MakeInputField(GameObject* parent, const std::string& name, const std::string& placeholder,
                           Vector2 anchoredPosition, Vector2 size = {400, 70}, int fontSize = 30);
// A scrollbar with its "Sliding Area" and "Handle".
GameObject* MakeScrollbar(GameObject* parent, const std::string& name, Vector2 anchoredPosition, Vector2 size,
                          bool vertical);
// A scroll view: background, "Viewport" clipped by a RectMask2D, "Content" anchored to the top
// (for vertical scrolling) and, when `withScrollbar`, a vertical "Scrollbar Vertical" on the right.
GameObject* MakeScrollView(GameObject* parent, const std::string& name, Vector2 anchoredPosition, Vector2 size,
                           bool vertical = true, bool horizontal = false, bool withScrollbar = true);
// A dropdown: caption "Label", an "Arrow", and its hidden "Template" list whose content holds the
// model row "Item" (a toggle with "Item Background", "Item Checkmark", "Item Label").
GameObject* MakeDropdown(GameObject* parent, const std::string& name, const std::vector<std::string>& options,
                         Vector2 anchoredPosition, Vector2 size = {400, 70}, int fontSize = 30);

} // namespace engine::ui
