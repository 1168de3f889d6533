/*
 * Builds each control as a small object tree: it creates the visible parts, lays them out by
 * anchors, then adds the behaviour component and connects the parts to it. The dropdown's list is
 * a scroll view, which in turn builds its own scrollbar, so a change to an inner builder shows in
 * the outer ones. Each builder returns the outermost object of its control. Child names matter,
 * since the dropdown finds the scroll content by path.
 */
#include "engine/ui/ControlBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuilder.h"

namespace engine::ui {
namespace {

// The cast is unchecked, so the object must have a RectTransform.
RectTransform* RT(GameObject* o) { return static_cast<RectTransform*>(o->GetTransform()); }

constexpr Color kAccent{0.22f, 0.52f, 0.92f, 1};
constexpr Color kInk{0.13f, 0.14f, 0.16f, 1};
constexpr Color kFaint{0.55f, 0.57f, 0.6f, 1};
constexpr Color kPanel{0.93f, 0.94f, 0.96f, 1};
constexpr Color kBar{0.78f, 0.8f, 0.83f, 1};
constexpr Color kHandle{0.45f, 0.47f, 0.52f, 1};

// Fills the parent, less the offsets. The maximum offset is negative to move inwards: {14, 6} and
// {-14, -6} in a 200 by 40 parent leave 172 by 28.
void Stretch(GameObject* o, Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    RectTransform* rt = RT(o);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({});
    rt->SetSizeDelta({});
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
}

// The 100 by 100 size is only a start; callers stretch or resize the label. It takes no ray casts,
// so a press on the text reaches the control behind it.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize, Color color, TextAnchor anchor) {
    GameObject* o = MakeText(parent, name, {}, {100, 100}, fontSize, text);
    auto* label = o->GetComponent<Text>();
    label->SetColor(color);
    label->SetAlignment(anchor);
    label->SetRaycastTarget(false);
    return label;
}

// Callers that stretch the image or resize it afterwards can leave the default position and size.
Image* Plain(GameObject* parent, const std::string& name, Color color, Vector2 position = {}, Vector2 size = {100, 100}) {
    auto* image = MakeImage(parent, name, "", position, size)->GetComponent<Image>();
    image->SetColor(color);
    return image;
}

}  // namespace

GameObject* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchoredPosition,
                       Vector2 size, int fontSize) {
    Image* background = Plain(parent, name, kAccent, anchoredPosition, size);
    GameObject* object = background->GetGameObject();
    object->AddComponent<Button>();
    Stretch(Label(object, "Label", label, fontSize, Color::white(), TextAnchor::MiddleCenter)->GetGameObject());
    return object;
}

GameObject* MakeToggle(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchoredPosition,
                       Vector2 size, bool isOn) {
    GameObject* object = MakeRect(parent, name, anchoredPosition, size);
    const float box = size.y * 0.8f;
    // For a 200 by 40 toggle the box is 32 wide and centred at -100 + 16 + 4 = -80, so its left
    // edge sits 4 units inside the control.
    Image* background = Plain(object, "Background", Color::white(), {-size.x / 2 + box / 2 + 4, 0}, {box, box});
    RT(background->GetGameObject())->SetAnchorMin({0.5f, 0.5f});
    Image* check = Plain(background->GetGameObject(), "Checkmark", kAccent, {}, {box * 0.6f, box * 0.6f});
    // Presses on the checkmark fall through to the box beneath it.
    check->SetRaycastTarget(false);
    Text* text = Label(object, "Label", label, static_cast<int>(size.y * 0.5f), kInk, TextAnchor::MiddleLeft);
    text->SetRaycastTarget(true);  // a tap on the label flips the toggle too
    // With a 32-unit box the label starts at 48, which is 12 past the box's right edge at 36.
    Stretch(text->GetGameObject(), {box + 16, 0}, {0, 0});
    auto* toggle = object->AddComponent<Toggle>();
    toggle->SetTargetGraphic(background);
    toggle->SetGraphic(check);
    // Sets the starting state without raising a change event.
    toggle->SetIsOnWithoutNotify(isOn);
    return object;
}

GameObject* MakeInputField(GameObject* parent, const std::string& name, const std::string& placeholder,
                           Vector2 anchoredPosition, Vector2 size, int fontSize) {
    Image* background = Plain(parent, name, Color::white(), anchoredPosition, size);
    GameObject* object = background->GetGameObject();
    Text* hint = Label(object, "Placeholder", placeholder, fontSize, kFaint, TextAnchor::MiddleLeft);
    hint->SetFontStyle(FontStyle::Italic);
    // The hint and the typed text share the same insets, so an entry begins where the hint stood.
    Stretch(hint->GetGameObject(), {14, 6}, {-14, -6});
    Text* text = Label(object, "Text", "", fontSize, kInk, TextAnchor::MiddleLeft);
    // A long entry runs on in one line instead of wrapping.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    Stretch(text->GetGameObject(), {14, 6}, {-14, -6});
    auto* field = object->AddComponent<InputField>();
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    return object;
}

GameObject* MakeScrollbar(GameObject* parent, const std::string& name, Vector2 anchoredPosition, Vector2 size,
                          bool vertical) {
    Image* track = Plain(parent, name, kBar, anchoredPosition, size);
    GameObject* object = track->GetGameObject();
    GameObject* area = MakeRect(object, "Sliding Area");
    // The inset keeps a 2-unit rim of the track visible around the handle.
    Stretch(area, {2, 2}, {-2, -2});
    Image* handle = Plain(area, "Handle", kHandle);
    // The handle fills the sliding area until the scrollbar takes over its rectangle.
    Stretch(handle->GetGameObject());
    auto* bar = object->AddComponent<Scrollbar>();
    bar->SetTargetGraphic(handle);
    bar->SetHandleRect(RT(handle->GetGameObject()));
    bar->SetDirection(vertical ? Scrollbar::Direction::BottomToTop : Scrollbar::Direction::LeftToRight);
    return object;
}

GameObject* MakeScrollView(GameObject* parent, const std::string& name, Vector2 anchoredPosition, Vector2 size,
                           bool vertical, bool horizontal, bool withScrollbar) {
    Image* background = Plain(parent, name, kPanel, anchoredPosition, size);
    GameObject* object = background->GetGameObject();
    // Only a vertical scrollbar takes width from the viewport. Without one this is 0, even if a
    // scrollbar was asked for on a horizontal-only view.
    const float barWidth = withScrollbar && vertical ? 20 : 0;
    GameObject* viewport = MakeRect(object, "Viewport");
    Stretch(viewport, {0, 0}, {-barWidth, 0});
    // Cuts the content to the viewport, so rows scrolled out do not show over the rest of the
    // view.
    viewport->AddComponent<RectMask2D>();
    GameObject* content = MakeRect(viewport, "Content");
    RectTransform* contentRect = RT(content);
    // Vertical content hangs from the viewport's top edge at full width, and its top pivot makes
    // it grow downwards. Horizontal-only content is the same turned sideways: full height, growing
    // to the right. A view that scrolls both ways uses the vertical layout.
    if (vertical) {
        contentRect->SetAnchorMin({0, 1});
        contentRect->SetAnchorMax({1, 1});
        contentRect->SetPivot({0.5f, 1});
        contentRect->SetSizeDelta({0, size.y});
    } else {
        contentRect->SetAnchorMin({0, 0});
        contentRect->SetAnchorMax({0, 1});
        contentRect->SetPivot({0, 0.5f});
        contentRect->SetSizeDelta({size.x, 0});
    }
    contentRect->SetAnchoredPosition({});
    auto* scroll = object->AddComponent<ScrollRect>();
    scroll->SetViewport(RT(viewport));
    scroll->SetContent(contentRect);
    scroll->SetVertical(vertical);
    scroll->SetHorizontal(horizontal);
    if (withScrollbar && vertical) {
        GameObject* bar = MakeScrollbar(object, "Scrollbar Vertical", {}, {barWidth, size.y}, true);
        RectTransform* barRect = RT(bar);
        barRect->SetAnchorMin({1, 0});
        barRect->SetAnchorMax({1, 1});
        barRect->SetPivot({1, 0.5f});
        // The anchors already span the full height, so the height delta is 0; keeping size.y here
        // would add it to the parent's height.
        barRect->SetSizeDelta({barWidth, 0});
        barRect->SetAnchoredPosition({});
        scroll->SetVerticalScrollbar(bar->GetComponent<Scrollbar>());
    }
    return object;
}

GameObject* MakeDropdown(GameObject* parent, const std::string& name, const std::vector<std::string>& options,
                         Vector2 anchoredPosition, Vector2 size, int fontSize) {
    Image* background = Plain(parent, name, Color::white(), anchoredPosition, size);
    GameObject* object = background->GetGameObject();
    Text* caption = Label(object, "Label", "", fontSize, kInk, TextAnchor::MiddleLeft);
    // The right inset equals the box height and leaves a square for the arrow, whose centre lies
    // half that height in from the right edge.
    Stretch(caption->GetGameObject(), {14, 6}, {-size.y, -6});
    Text* arrow = Label(object, "Arrow", "v", fontSize, kFaint, TextAnchor::MiddleCenter);
    RectTransform* arrowRect = RT(arrow->GetGameObject());
    arrowRect->SetAnchorMin({1, 0.5f});
    arrowRect->SetAnchorMax({1, 0.5f});
    arrowRect->SetSizeDelta({size.y, size.y});
    arrowRect->SetAnchoredPosition({-size.y / 2, 0});

    // The list: below the caption box, as wide as it, at most five rows tall.
    const float rowHeight = size.y * 0.85f;
    // For a 40-unit box a row is 34 tall and the list 5 * 34 + 8 = 178, the extra 8 being the
    // margins of 4 above and below the rows.
    GameObject* list = MakeScrollView(object, "Template", {}, {size.x, rowHeight * 5 + 8}, true, false, true);
    RectTransform* listRect = RT(list);
    listRect->SetAnchorMin({0, 0});
    listRect->SetAnchorMax({1, 0});
    // With anchors on the caption box's bottom edge and the pivot at its own top, the list hangs
    // downwards, starting 2 units below the box.
    listRect->SetPivot({0.5f, 1});
    // Stretched anchors supply the width, so the width given to MakeScrollView has to be reset to
    // 0.
    listRect->SetSizeDelta({0, rowHeight * 5 + 8});
    listRect->SetAnchoredPosition({0, -2});
    list->GetComponent<Image>()->SetColor(Color::white());
    list->GetComponent<ScrollRect>()->SetMovementType(ScrollRect::MovementType::Clamped);
    // The path must match the names MakeScrollView gives its children, as the result is used
    // without a null check.
    GameObject* content = list->GetTransform()->Find("Viewport/Content")->GetGameObject();
    // Holds a single row plus margins, since the template contains just one item.
    RT(content)->SetSizeDelta({0, rowHeight + 8});

    GameObject* item = MakeRect(content, "Item");
    RectTransform* itemRect = RT(item);
    itemRect->SetAnchorMin({0, 1});
    itemRect->SetAnchorMax({1, 1});
    itemRect->SetPivot({0.5f, 1});
    // Eight units narrower than the content and 4 below its top, which leaves a 4-unit margin on
    // the sides too.
    itemRect->SetSizeDelta({-8, rowHeight});
    itemRect->SetAnchoredPosition({0, -4});
    Image* itemBackground = Plain(item, "Item Background", Color::white());
    Stretch(itemBackground->GetGameObject());
    Image* check = Plain(item, "Item Checkmark", kAccent, {}, {10, rowHeight * 0.6f});
    RectTransform* checkRect = RT(check->GetGameObject());
    checkRect->SetAnchorMin({0, 0.5f});
    checkRect->SetAnchorMax({0, 0.5f});
    // Centred at 14 and 10 wide, the checkmark spans 9 to 19, clear of the label that starts at
    // 34.
    checkRect->SetAnchoredPosition({14, 0});
    check->SetRaycastTarget(false);
    Text* itemLabel = Label(item, "Item Label", "Option", fontSize, kInk, TextAnchor::MiddleLeft);
    Stretch(itemLabel->GetGameObject(), {34, 2}, {-10, -2});
    auto* toggle = item->AddComponent<Toggle>();
    toggle->SetTargetGraphic(itemBackground);
    toggle->SetGraphic(check);
    // The template's item starts checked, without raising a change event.
    toggle->SetIsOnWithoutNotify(true);

    auto* dropdown = object->AddComponent<Dropdown>();
    dropdown->SetTargetGraphic(background);
    dropdown->SetTemplate(listRect);
    dropdown->SetCaptionText(caption);
    // The item label lives inside the template, so the two have to come from the same list object.
    dropdown->SetItemText(itemLabel);
    dropdown->AddOptions(options);
    return object;
}

} // namespace engine::ui
